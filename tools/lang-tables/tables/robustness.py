"""Texts of the program's own safety nets: an unexpected error caught at a window
boundary, and the recovery copy of a project after an abnormal end."""
from rowdef import T

ROWS = [
    T("msg21",
      DT="Ein unerwarteter Fehler ist aufgetreten ($). Ihr Projekt ist noch geöffnet;"
         " speichern Sie es und melden Sie den Fehler.",
      ENG="An unexpected error occurred ($). Your project is still open; save it and report"
          " the error.",
      FRA="Une erreur inattendue s'est produite ($). Votre projet est toujours ouvert ;"
          " enregistrez-le et signalez l'erreur.",
      ESP="Se ha producido un error inesperado ($). Su proyecto sigue abierto; guárdelo e"
          " informe del error.",
      ITA="Si è verificato un errore imprevisto ($). Il progetto è ancora aperto; salvarlo e"
          " segnalare l'errore."),
    T("msg22",
      DT="Das Programm wurde nicht ordnungsgemäß beendet. Es gibt eine Sicherungskopie des"
         " Projekts mit ungespeicherten Änderungen ($). Soll sie wiederhergestellt werden?"
         " (Nein verwirft die Kopie.)",
      ENG="The program did not end normally. There is a recovery copy of the project with"
          " unsaved changes ($). Restore it? (No discards the copy.)",
      FRA="Le programme ne s'est pas terminé normalement. Il existe une copie de secours du"
          " projet avec des modifications non enregistrées ($). La restaurer ? (Non supprime"
          " la copie.)",
      ESP="El programa no se cerró correctamente. Existe una copia de recuperación del"
          " proyecto con cambios sin guardar ($). ¿Restaurarla? (No descarta la copia.)",
      ITA="Il programma non si è chiuso correttamente. Esiste una copia di ripristino del"
          " progetto con modifiche non salvate ($). Ripristinarla? (No elimina la copia.)"),
]
