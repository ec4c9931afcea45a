"""Launcher texts of signed, all-or-nothing updates: the title of the manifest
download and what the launcher says when it refuses a manifest or a package, takes
an install back or lacks the room for one. The launcher's first messages
(updateMsg0 to updateMsg9) are in common.py."""
from rowdef import T

ROWS = [
    T("updateMsg10", "Suche nach Aktualisierungen … | Looking for updates… | Recherche de mises à jour…"
                     " | Buscando actualizaciones… | Ricerca di aggiornamenti…"),
    T("updateMsg11",
      DT="Der Update-Server hat keine gültige Liste der Aktualisierungen geliefert. Es wurde nichts"
         " installiert.",
      ENG="The update server did not send a valid list of updates. Nothing was installed.",
      FRA="Le serveur de mise à jour n'a pas envoyé de liste de mises à jour valide. Rien n'a été"
          " installé.",
      ESP="El servidor de actualizaciones no ha enviado una lista de actualizaciones válida. No se ha"
          " instalado nada.",
      ITA="Il server degli aggiornamenti non ha inviato un elenco di aggiornamenti valido. Non è stato"
          " installato nulla."),
    T("updateMsg12",
      DT="Die Liste der Aktualisierungen auf dem Server ist nicht signiert. Es wurde nichts installiert.",
      ENG="The list of updates on the server is not signed. Nothing was installed.",
      FRA="La liste des mises à jour sur le serveur n'est pas signée. Rien n'a été installé.",
      ESP="La lista de actualizaciones del servidor no está firmada. No se ha instalado nada.",
      ITA="L'elenco degli aggiornamenti sul server non è firmato. Non è stato installato nulla."),
    T("updateMsg13",
      DT="Die Signatur der Liste der Aktualisierungen passt zu keinem Update-Schlüssel des Programms."
         " Es wurde nichts installiert.",
      ENG="The signature of the list of updates does not match the program's update keys. Nothing was"
          " installed.",
      FRA="La signature de la liste des mises à jour ne correspond à aucune clé de mise à jour du"
          " programme. Rien n'a été installé.",
      ESP="La firma de la lista de actualizaciones no coincide con ninguna clave de actualización del"
          " programa. No se ha instalado nada.",
      ITA="La firma dell'elenco degli aggiornamenti non corrisponde a nessuna chiave di aggiornamento"
          " del programma. Non è stato installato nulla."),
    T("updateMsg14",
      DT="Der Update-Server bietet einen älteren Stand an als den installierten. Es wurde nichts"
         " installiert.",
      ENG="The update server offers an older release than the one installed. Nothing was installed.",
      FRA="Le serveur de mise à jour propose une version plus ancienne que celle installée. Rien n'a"
          " été installé.",
      ESP="El servidor de actualizaciones ofrece una versión más antigua que la instalada. No se ha"
          " instalado nada.",
      ITA="Il server degli aggiornamenti offre una versione più vecchia di quella installata. Non è"
          " stato installato nulla."),
    T("updateMsg15",
      DT="Ein geladenes Paket ist beschädigt oder enthält Dateien, die nicht installiert werden dürfen."
         " Es wurde nichts installiert.",
      ENG="A downloaded package is damaged or holds files that may not be installed. Nothing was"
          " installed.",
      FRA="Un paquet téléchargé est endommagé ou contient des fichiers qui ne peuvent pas être"
          " installés. Rien n'a été installé.",
      ESP="Un paquete descargado está dañado o contiene archivos que no se pueden instalar. No se ha"
          " instalado nada.",
      ITA="Un pacchetto scaricato è danneggiato o contiene file che non possono essere installati."
          " Non è stato installato nulla."),
    T("updateMsg16",
      DT="Das aktualisierte Programm ließ sich nicht starten. Die Installation vor der Aktualisierung"
         " wurde wiederhergestellt.",
      ENG="The updated program did not start. The installation before the update has been restored.",
      FRA="Le programme mis à jour n'a pas démarré. L'installation d'avant la mise à jour a été"
          " rétablie.",
      ESP="El programa actualizado no se ha iniciado. Se ha restablecido la instalación anterior a la"
          " actualización.",
      ITA="Il programma aggiornato non si è avviato. L'installazione precedente all'aggiornamento è"
          " stata ripristinata."),
    T("updateMsg17",
      DT="Eine unterbrochene Aktualisierung wurde rückgängig gemacht. Die vorherige Installation ist"
         " unverändert.",
      ENG="An update that was interrupted has been undone. The installation before it is in place.",
      FRA="Une mise à jour interrompue a été annulée. L'installation précédente est en place.",
      ESP="Se ha deshecho una actualización interrumpida. La instalación anterior sigue en su lugar.",
      ITA="Un aggiornamento interrotto è stato annullato. L'installazione precedente è al suo posto."),
    T("updateMsg18",
      DT="Eine unterbrochene Aktualisierung konnte weder abgeschlossen noch rückgängig gemacht werden."
         " Bitte installieren Sie das Programm neu.",
      ENG="An interrupted update could neither be completed nor undone. Please reinstall the program.",
      FRA="Une mise à jour interrompue n'a pu être ni terminée ni annulée. Veuillez réinstaller le"
          " programme.",
      ESP="Una actualización interrumpida no se ha podido completar ni deshacer. Vuelva a instalar el"
          " programa.",
      ITA="Un aggiornamento interrotto non ha potuto essere né completato né annullato. Reinstallate"
          " il programma."),
    T("updateMsg19",
      DT="Im Programmordner ist nicht genug freier Platz für die Aktualisierung. Es wurde nichts"
         " installiert.",
      ENG="There is not enough free space in the program folder for the update. Nothing was installed.",
      FRA="L'espace libre dans le dossier du programme est insuffisant pour la mise à jour. Rien n'a"
          " été installé.",
      ESP="No hay espacio libre suficiente en la carpeta del programa para la actualización. No se ha"
          " instalado nada.",
      ITA="Lo spazio libero nella cartella del programma non basta per l'aggiornamento. Non è stato"
          " installato nulla."),
]
