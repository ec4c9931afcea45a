"""Program-wide texts: language names, the program and container names, the common
dialog buttons, the message and progress windows and the launcher's messages."""
from rowdef import T, P

ROWS = [
    # --- language names (each names the language in the current language) -------------
    T("DT", "Deutsch | German | Allemand | Alemán | Tedesco"),
    T("ENG", "Englisch | English | Anglais | Inglés | Inglese"),
    T("FRA", "Französisch | French | Français | Francés | Francese"),
    T("ESP", "Spanisch | Spanish | Espagnol | Español | Spagnolo"),
    T("ITA", "Italienisch | Italian | Italien | Italiano | Italiano"),

    # --- program, document containers and lists -------------------------------------------
    T("idMain", "vanto Antriebsauswahl | vanto drive selection | vanto sélection d'entraînements"
                " | vanto selección de accionamientos | vanto selezione azionamenti"),
    T("idAbstractComponent", "Projekt | Project | Projet | Proyecto | Progetto"),
    T("idElecContainer", "Elektrische Komponenten | Electrical components | Composants électriques"
                         " | Componentes eléctricos | Componenti elettrici"),
    T("idMechContainer", "Mechanische Komponenten | Mechanical components | Composants mécaniques"
                         " | Componentes mecánicos | Componenti meccanici"),
    T("idMiscContainer", "Weitere Angaben | Further data | Autres données | Otros datos | Altri dati"),
    T("idDriveList", "Übertragungselemente | Transmission elements | Éléments de transmission"
                     " | Elementos de transmisión | Elementi di trasmissione"),
    T("idMotionListRota", "Bewegungsprofil (rotatorisch) | Motion profile (rotary)"
                          " | Profil de mouvement (rotatif) | Perfil de movimiento (rotativo)"
                          " | Profilo di moto (rotativo)"),
    T("idMotionListTrans", "Bewegungsprofil (linear) | Motion profile (linear)"
                           " | Profil de mouvement (linéaire) | Perfil de movimiento (lineal)"
                           " | Profilo di moto (lineare)"),
    T("idShapeList", "Körper | Bodies | Corps | Cuerpos | Corpi"),
    T("idShapeListLoadRota", "Körper der rotierenden Last | Bodies of the rotary load"
                             " | Corps de la charge rotative | Cuerpos de la carga rotativa"
                             " | Corpi del carico rotante"),
    T("idShapeListLoadTrans", "Körper der linear bewegten Last | Bodies of the linear load"
                              " | Corps de la charge linéaire | Cuerpos de la carga lineal"
                              " | Corpi del carico lineare"),
] + [
    T(f"idShapeListDrive{part}{k}", tuple(f"{text} {k + 1}" for text in texts))
    for k in range(3)
    for part, texts in (
        ("J1", ("Körper J1 von Element", "Bodies J1 of element", "Corps J1 de l'élément",
                "Cuerpos J1 del elemento", "Corpi J1 dell'elemento")),
        ("J2", ("Körper J2 von Element", "Bodies J2 of element", "Corps J2 de l'élément",
                "Cuerpos J2 del elemento", "Corpi J2 dell'elemento")),
        ("M", ("Massen von Element", "Masses of element", "Masses de l'élément",
               "Masas del elemento", "Masse dell'elemento")),
    )
] + [
    # Placeholder field of unused list positions. Its caption is "NIL" in every language:
    # dialogs and the data sheet hide a line whose caption is "NIL".
    P("NIL", "NIL | NIL | NIL | NIL | NIL"),
    # Separator between two drive elements on the data sheet: deliberately blank.
    T("dummy", ("", "", "", "", "")),

    # --- common dialog buttons ("idBasis") ---------------------------------------------------
    T("idBasis", "Dialog | Dialog | Dialogue | Diálogo | Finestra di dialogo"),
    T("cmdOK", "&OK | &OK | &OK | &OK | &OK"),
    T("cmdCancel", "&Abbrechen | &Cancel | &Annuler | &Cancelar | &Annulla"),
    T("cmdHelp", "&Hilfe | &Help | Aid&e | A&yuda | &Guida"),
    T("cmdDetail", "&Detail >> | &Details >> | &Détails >> | &Detalles >> | &Dettagli >>"),
    T("cmdNormal", "<< &Detail | << &Details | << &Détails | << &Detalles | << &Dettagli"),
    T("cmdYes", "&Ja | &Yes | &Oui | &Sí | &Sì"),
    T("cmdNo", "&Nein | &No | &Non | &No | &No"),

    # --- message windows -------------------------------------------------------------------
    T("idMessage", "Hinweis | Information | Information | Información | Informazione"),
    T("idError", "Fehler | Error | Erreur | Error | Errore"),
    T("msg0",
      DT="Das Datenblatt kann nicht angezeigt werden, weil kein gültiger Arbeitsmodus gewählt ist."
         " Wählen Sie Selektion, Lastrechner oder Vergleich und versuchen Sie es erneut.",
      ENG="The data sheet cannot be shown because no valid working mode is selected."
          " Choose Selection, Load calculator or Comparison and try again.",
      FRA="La fiche technique ne peut pas être affichée car aucun mode de travail valable n'est choisi."
          " Choisissez Sélection, Calcul de charge ou Comparaison, puis réessayez.",
      ESP="No se puede mostrar la hoja de datos porque no hay un modo de trabajo válido."
          " Elija Selección, Calculadora de carga o Comparación e inténtelo de nuevo.",
      ITA="La scheda tecnica non può essere visualizzata perché non è stata scelta alcuna modalità"
          " valida. Scegliere Selezione, Calcolo del carico o Confronto e riprovare."),
    T("msg1",
      DT="Das Projekt enthält ungespeicherte Änderungen. Möchten Sie es zuerst speichern?",
      ENG="The project has unsaved changes. Do you want to save it first?",
      FRA="Le projet contient des modifications non enregistrées. Voulez-vous d'abord l'enregistrer ?",
      ESP="El proyecto tiene cambios sin guardar. ¿Desea guardarlo primero?",
      ITA="Il progetto contiene modifiche non salvate. Salvarlo prima?"),
    T("msg2",
      DT="Die Eingabe „$“ ist hier nicht zulässig. Geben Sie einen Wert größer als 0 ein;"
         " in einem Bewegungsprofil dürfen keine Zeiten negativ werden.",
      ENG="The entry \"$\" is not allowed here. Enter a value greater than 0;"
          " in a motion profile no time may become negative.",
      FRA="La saisie « $ » n'est pas admise ici. Entrez une valeur supérieure à 0 ;"
          " dans un profil de mouvement, aucun temps ne doit devenir négatif.",
      ESP="El valor «$» no está permitido aquí. Introduzca un valor mayor que 0;"
          " en un perfil de movimiento ningún tiempo puede ser negativo.",
      ITA="Il valore «$» non è ammesso qui. Inserire un valore maggiore di 0;"
          " in un profilo di moto nessun tempo può diventare negativo."),
    T("msg3",
      DT="Kein Antrieb erfüllt alle Anforderungen. Lockern Sie die Kriterien (zum Beispiel"
         " Netzteilgrenzen, Getriebereserven oder zugelassene Motorreihen) oder prüfen Sie die Last"
         " und versuchen Sie es erneut.",
      ENG="No drive meets all the requirements. Relax the criteria (for example the supply limits,"
          " the gearhead reserves or the accepted motor families) or check the load, then try again.",
      FRA="Aucun entraînement ne remplit toutes les exigences. Assouplissez les critères (par exemple"
          " les limites de l'alimentation, les réserves du réducteur ou les familles de moteurs"
          " admises) ou vérifiez la charge, puis réessayez.",
      ESP="Ningún accionamiento cumple todos los requisitos. Flexibilice los criterios (por ejemplo"
          " los límites de la fuente, los márgenes de la reductora o las familias de motores"
          " admitidas) o revise la carga e inténtelo de nuevo.",
      ITA="Nessun azionamento soddisfa tutti i requisiti. Allentare i criteri (ad esempio i limiti"
          " dell'alimentatore, i margini del riduttore o le famiglie di motori ammesse) oppure"
          " controllare il carico e riprovare."),
    T("msg4",
      DT="Soll der gewählte Motor wirklich aus der Bibliothek gelöscht werden?",
      ENG="Do you really want to delete the selected motor from the library?",
      FRA="Voulez-vous vraiment supprimer le moteur sélectionné de la bibliothèque ?",
      ESP="¿Desea realmente borrar el motor seleccionado de la biblioteca?",
      ITA="Eliminare davvero il motore selezionato dalla libreria?"),
    T("msg5",
      DT="Soll das gewählte Getriebe wirklich aus der Bibliothek gelöscht werden?",
      ENG="Do you really want to delete the selected gearhead from the library?",
      FRA="Voulez-vous vraiment supprimer le réducteur sélectionné de la bibliothèque ?",
      ESP="¿Desea realmente borrar la reductora seleccionada de la biblioteca?",
      ITA="Eliminare davvero il riduttore selezionato dalla libreria?"),
    T("msg6",
      DT="Aus dem Bewegungsprofil lässt sich keine Last berechnen. Das Profil muss mindestens ein"
         " Segment mit positiver Dauer enthalten, und keine Zeit darf negativ sein.",
      ENG="The load cannot be calculated from the motion profile. The profile must hold at least"
          " one segment with a positive duration, and no time may be negative.",
      FRA="La charge ne peut pas être calculée à partir du profil de mouvement. Le profil doit"
          " contenir au moins un segment de durée positive, et aucun temps ne doit être négatif.",
      ESP="No se puede calcular la carga a partir del perfil de movimiento. El perfil debe tener"
          " al menos un segmento de duración positiva y ningún tiempo puede ser negativo.",
      ITA="Dal profilo di moto non si può calcolare il carico. Il profilo deve contenere almeno"
          " un segmento di durata positiva e nessun tempo può essere negativo."),
    T("msg7",
      DT="Ein unerwarteter Fehler ist aufgetreten: $. Wenn er wieder auftritt, speichern Sie das"
         " Projekt und starten Sie das Programm neu.",
      ENG="An unexpected error occurred: $. If it happens again, save the project and restart"
          " the program.",
      FRA="Une erreur inattendue s'est produite : $. Si elle se reproduit, enregistrez le projet"
          " et redémarrez le programme.",
      ESP="Se ha producido un error inesperado: $. Si vuelve a ocurrir, guarde el proyecto y"
          " reinicie el programa.",
      ITA="Si è verificato un errore imprevisto: $. Se si ripete, salvare il progetto e"
          " riavviare il programma."),
    T("msg8",
      DT="Der Wert für „$“ kann nicht übernommen werden. Geben Sie eine gültige Zahl ein;"
         " innerhalb eines Bewegungssegments darf die Bewegungsrichtung nicht wechseln.",
      ENG="The value for \"$\" cannot be used. Enter a valid number; within one motion segment"
          " the direction of motion must not change.",
      FRA="La valeur de « $ » ne peut pas être acceptée. Entrez un nombre valable ; à l'intérieur"
          " d'un segment de mouvement, le sens du mouvement ne doit pas changer.",
      ESP="El valor de «$» no se puede aceptar. Introduzca un número válido; dentro de un"
          " segmento de movimiento el sentido del movimiento no puede cambiar.",
      ITA="Il valore di «$» non può essere accettato. Inserire un numero valido; all'interno di"
          " un segmento di moto il verso del moto non deve cambiare."),
    T("msg9",
      DT="Die Projektdatei kann nicht geöffnet werden ($). Sie ist keine Projektdatei dieses"
         " Programms oder stammt aus einer zu alten Version. Wählen Sie eine Datei mit der"
         " Endung .vanto.",
      ENG="The project file cannot be opened ($). It is not a project file of this program or it"
          " was written by a version that is too old. Choose a file with the extension .vanto.",
      FRA="Le fichier de projet ne peut pas être ouvert ($). Ce n'est pas un fichier de projet"
          " de ce programme ou il provient d'une version trop ancienne. Choisissez un fichier"
          " avec l'extension .vanto.",
      ESP="No se puede abrir el archivo de proyecto ($). No es un archivo de proyecto de este"
          " programa o procede de una versión demasiado antigua. Elija un archivo con la"
          " extensión .vanto.",
      ITA="Il file di progetto non può essere aperto ($). Non è un file di progetto di questo"
          " programma oppure proviene da una versione troppo vecchia. Scegliere un file con"
          " l'estensione .vanto."),
    T("msg10",
      DT="„$“ darf nicht negativ sein. Korrigieren Sie die Eingabe: Masse und Trägheitsmoment"
         " eines Körpers und die Summen müssen mindestens 0 sein.",
      ENG="\"$\" must not be negative. Correct the entry: the mass and inertia of every body and"
          " the totals must be at least 0.",
      FRA="« $ » ne doit pas être négatif. Corrigez la saisie : la masse et l'inertie de chaque"
          " corps ainsi que les totaux doivent être au moins égaux à 0.",
      ESP="«$» no puede ser negativo. Corrija el valor: la masa y la inercia de cada cuerpo y"
          " los totales deben ser al menos 0.",
      ITA="«$» non può essere negativo. Correggere il valore: massa e inerzia di ogni corpo e"
          " i totali devono essere almeno 0."),
    # msg11 to msg20 belong to the message component but no window of the design shows them.
    # They hold texts for failures that a careful implementation reports.
    T("msg11",
      DT="Das Projekt konnte nicht unter „$“ gespeichert werden. Prüfen Sie, ob der Ordner"
         " existiert und Sie dort schreiben dürfen.",
      ENG="The project could not be saved as \"$\". Check that the folder exists and that you"
          " may write to it.",
      FRA="Le projet n'a pas pu être enregistré sous « $ ». Vérifiez que le dossier existe et"
          " que vous pouvez y écrire.",
      ESP="No se pudo guardar el proyecto como «$». Compruebe que la carpeta existe y que"
          " tiene permiso de escritura.",
      ITA="Non è stato possibile salvare il progetto come «$». Verificare che la cartella"
          " esista e che vi si possa scrivere."),
    T("msg12",
      DT="Die Projektdatei „$“ ist beschädigt oder unvollständig und wurde nicht geladen.",
      ENG="The project file \"$\" is damaged or incomplete and was not loaded.",
      FRA="Le fichier de projet « $ » est endommagé ou incomplet et n'a pas été chargé.",
      ESP="El archivo de proyecto «$» está dañado o incompleto y no se ha cargado.",
      ITA="Il file di progetto «$» è danneggiato o incompleto e non è stato caricato."),
    T("msg13",
      DT="Das Diagramm konnte nicht als „$“ gespeichert werden.",
      ENG="The diagram could not be saved as \"$\".",
      FRA="Le diagramme n'a pas pu être enregistré sous « $ ».",
      ESP="No se pudo guardar el diagrama como «$».",
      ITA="Non è stato possibile salvare il diagramma come «$»."),
    T("msg14",
      DT="Die Bibliothek der Fremdmotoren und -getriebe konnte nicht geschrieben werden: $",
      ENG="The library of third-party motors and gearheads could not be written: $",
      FRA="La bibliothèque des moteurs et réducteurs tiers n'a pas pu être écrite : $",
      ESP="No se pudo escribir la biblioteca de motores y reductoras de terceros: $",
      ITA="Non è stato possibile scrivere la libreria dei motori e riduttori di terzi: $"),
    T("msg15",
      DT="Das Drucken ist fehlgeschlagen: $",
      ENG="Printing failed: $",
      FRA="L'impression a échoué : $",
      ESP="La impresión ha fallado: $",
      ITA="La stampa non è riuscita: $"),
    T("msg16",
      DT="Die Hilfeseite „$“ wurde nicht gefunden.",
      ENG="The help page \"$\" was not found.",
      FRA="La page d'aide « $ » est introuvable.",
      ESP="No se ha encontrado la página de ayuda «$».",
      ITA="La pagina della guida «$» non è stata trovata."),
    T("msg17",
      DT="Die Suche wurde abgebrochen. Die Liste zeigt die bis dahin gefundenen Antriebe.",
      ENG="The search was cancelled. The list shows the drives found so far.",
      FRA="La recherche a été interrompue. La liste montre les entraînements trouvés jusque-là.",
      ESP="La búsqueda se ha cancelado. La lista muestra los accionamientos encontrados hasta"
          " ese momento.",
      ITA="La ricerca è stata interrotta. L'elenco mostra gli azionamenti trovati fino a quel"
          " momento."),
    T("msg18",
      DT="Die Berechnung wurde wegen eines Rechenfehlers abgebrochen ($). Prüfen Sie Last,"
         " Übertragungselemente und Netzteil.",
      ENG="The calculation stopped because of an arithmetic error ($). Check the load, the"
          " transmission and the power supply.",
      FRA="Le calcul s'est arrêté à cause d'une erreur de calcul ($). Vérifiez la charge, la"
          " transmission et l'alimentation.",
      ESP="El cálculo se ha detenido por un error aritmético ($). Revise la carga, la"
          " transmisión y la fuente de alimentación.",
      ITA="Il calcolo si è interrotto per un errore aritmetico ($). Controllare il carico, la"
          " trasmissione e l'alimentatore."),
    T("msg19",
      DT="Zu dieser Bestellnummer wurde kein Motor gefunden.",
      ENG="No motor was found for this order number.",
      FRA="Aucun moteur ne correspond à cette référence.",
      ESP="No se ha encontrado ningún motor con esta referencia.",
      ITA="Nessun motore trovato per questo codice d'ordine."),
    T("msg20",
      DT="Die Einstellungen konnten nicht gespeichert werden: $",
      ENG="The settings could not be saved: $",
      FRA="Les réglages n'ont pas pu être enregistrés : $",
      ESP="No se pudieron guardar los ajustes: $",
      ITA="Non è stato possibile salvare le impostazioni: $"),

    # --- progress windows --------------------------------------------------------------
    T("idBusyStart", "Programm wird gestartet … | Starting the program… | Démarrage du programme…"
                     " | Iniciando el programa… | Avvio del programma…"),
    T("idBusySel", "Passende Antriebe werden gesucht … | Searching for suitable drives…"
                   " | Recherche d'entraînements adaptés… | Buscando accionamientos adecuados…"
                   " | Ricerca degli azionamenti adatti…"),
    T("idBusyCmp", "Antriebe werden verglichen … | Comparing drives… | Comparaison des entraînements…"
                   " | Comparando accionamientos… | Confronto degli azionamenti…"),

    # --- launcher -----------------------------------------------------------------------
    T("updateMsg0",
      DT="Der Download vom Update-Server ist fehlgeschlagen. Prüfen Sie die Internetverbindung"
         " und versuchen Sie es später erneut.",
      ENG="The download from the update server failed. Check the internet connection and try"
          " again later.",
      FRA="Le téléchargement depuis le serveur de mise à jour a échoué. Vérifiez la connexion"
          " Internet et réessayez plus tard.",
      ESP="La descarga desde el servidor de actualizaciones ha fallado. Compruebe la conexión"
          " a Internet e inténtelo más tarde.",
      ITA="Il download dal server degli aggiornamenti non è riuscito. Verificare la connessione"
          " a Internet e riprovare più tardi."),
    T("updateMsg1",
      DT="Es ist Zeit, nach Aktualisierungen zu suchen. Jetzt auf dem Server nachsehen?",
      ENG="It is time to look for updates. Check the server now?",
      FRA="Il est temps de rechercher des mises à jour. Consulter le serveur maintenant ?",
      ESP="Es hora de buscar actualizaciones. ¿Consultar el servidor ahora?",
      ITA="È ora di cercare aggiornamenti. Consultare il server adesso?"),
    T("updateMsg2",
      DT="Ihre Installation ist auf dem neuesten Stand.",
      ENG="Your installation is up to date.",
      FRA="Votre installation est à jour.",
      ESP="Su instalación está actualizada.",
      ITA="L'installazione è aggiornata."),
    T("updateMsg3",
      DT="Neuere Pakete sind verfügbar. Jetzt herunterladen und installieren?",
      ENG="Newer packages are available. Download and install them now?",
      FRA="Des paquets plus récents sont disponibles. Les télécharger et les installer maintenant ?",
      ESP="Hay paquetes más recientes disponibles. ¿Descargarlos e instalarlos ahora?",
      ITA="Sono disponibili pacchetti più recenti. Scaricarli e installarli adesso?"),
    T("updateMsg4",
      DT="Die Aktualisierungen wurden installiert.",
      ENG="The updates have been installed.",
      FRA="Les mises à jour ont été installées.",
      ESP="Las actualizaciones se han instalado.",
      ITA="Gli aggiornamenti sono stati installati."),
    T("updateMsg5",
      DT="Der Download wurde abgebrochen. Pakete, die noch nicht geladen waren, wurden nicht"
         " installiert.",
      ENG="The download was cancelled. Packages not yet downloaded were not installed.",
      FRA="Le téléchargement a été interrompu. Les paquets pas encore téléchargés n'ont pas été"
          " installés.",
      ESP="La descarga se ha cancelado. Los paquetes aún no descargados no se han instalado.",
      ITA="Il download è stato interrotto. I pacchetti non ancora scaricati non sono stati"
          " installati."),
    T("updateMsg6", "Programm-Update wird geladen … | Downloading the program update…"
                    " | Téléchargement de la mise à jour du programme… | Descargando la actualización del programa…"
                    " | Download dell'aggiornamento del programma…"),
    T("updateMsg7", "Sprachtabellen werden geladen … | Downloading the language tables…"
                    " | Téléchargement des tables de langues… | Descargando las tablas de idiomas…"
                    " | Download delle tabelle delle lingue…"),
    T("updateMsg8", "Katalog wird geladen … | Downloading the catalog… | Téléchargement du catalogue…"
                    " | Descargando el catálogo… | Download del catalogo…"),
    T("updateMsg9", "Dateien werden entpackt … | Unpacking files… | Décompression des fichiers…"
                    " | Descomprimiendo archivos… | Decompressione dei file…"),
]
