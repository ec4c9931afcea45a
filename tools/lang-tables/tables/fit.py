"""Texts added so that every window reads in the user's language: the data sheet's
print button (it carried a German caption in every language)."""
from rowdef import T

ROWS = [
    T("cmdPrint", "&Drucken | &Print | &Imprimer | &Imprimir | &Stampa"),
]
