"""Comparison with a third-party drive, and the data sheet.

The comparison defaults describe a third-party 24 V motor of 6000 rpm no-load speed and a
gradient of 50 rpm/mN·m (stall torque 120 mN·m), without gearhead (ratio 1, efficiency
100 %), compared with a 10 % tolerance. Several keys are shared with the data sheet's
motor rows ("Unenn", "n0", "dndM", "Mcont", "MH", "IA", "kM"): same meaning, same unit.

TOLERANCES gives the data sheet's "_min"/"_max" rows: for every motor row X the
generator writes X_min and X_max with the tolerance t as default (a plain fraction,
without unit, so it is read exactly as written) and the digits of X. None means the
catalog gives no tolerance: the row gets the caption "NIL", which leaves the min and
max cells without a value. "Tenv" has t = 0: its min and max are the ambient range."""
from rowdef import T, N, P, B

ROWS = [
    # --- third-party drive (comparison mode) ---------------------------------------------
    T("idMotorCompare", "Fremdantrieb | Third-party drive | Entraînement tiers | Accionamiento de terceros"
                        " | Azionamento di terzi"),
    T("idMotorDes", "Motorbezeichnung | Motor designation | Désignation du moteur"
                    " | Designación del motor | Designazione del motore"),
    N("Unenn", "Nennspannung | Nominal voltage | Tension nominale | Tensión nominal | Tensione nominale",
      "V", 4, 24),
    N("n0", "Leerlaufdrehzahl | No-load speed | Vitesse à vide | Velocidad en vacío | Velocità a vuoto",
      "rpm", 5, 6000),
    N("dndM", "Drehzahl/Drehmoment-Gradient | Speed/torque gradient | Pente vitesse/couple"
              " | Pendiente velocidad/par | Gradiente velocità/coppia", "rpm/mNm", 4, 50),
    N("Mcont", "Max. Dauerdrehmoment | Max. continuous torque | Couple permanent max."
               " | Par permanente máx. | Coppia continuativa max.", "mNm", 4, 20),
    T("idGearDes", "Getriebebezeichnung | Gearhead designation | Désignation du réducteur"
                   " | Designación de la reductora | Designazione del riduttore"),
    N("etaGear", "Wirkungsgrad | Efficiency | Rendement | Rendimiento | Rendimento", "pct", 3, 100),
    N("McontGear", "Max. Dauerdrehmoment | Max. continuous torque | Couple permanent max."
                   " | Par permanente máx. | Coppia continuativa max.", "Nm", 4, 0),
    N("ratioTol", "Vergleichstoleranz | Comparison tolerance | Tolérance de comparaison"
                  " | Tolerancia de comparación | Tolleranza di confronto", "pct", 3, 10),
    N("nNenn", "Drehzahl im Kennlinienpunkt | Speed at the curve point | Vitesse au point de la courbe"
               " | Velocidad en el punto de la curva | Velocità nel punto della curva", "rpm", 5, 0),
    N("Mnenn", "Drehmoment im Kennlinienpunkt | Torque at the curve point | Couple au point de la courbe"
               " | Par en el punto de la curva | Coppia nel punto della curva", "mNm", 4, 0),
    B("cbxMH", "Punkt ist das Anhaltemoment (Drehzahl 0) | Point is the stall torque (speed 0)"
               " | Le point est le couple de blocage (vitesse 0)"
               " | El punto es el par de bloqueo (velocidad 0)"
               " | Il punto è la coppia di spunto (velocità 0)", False),
    N("RdndM", "Gradient am Abtrieb | Gradient at the output | Pente en sortie | Pendiente en la salida"
               " | Gradiente in uscita", "rpm/mNm", 4),
    N("Rkn", "Drehzahlkonstante am Abtrieb | Speed constant at the output | Constante de vitesse en sortie"
             " | Constante de velocidad en la salida | Costante di velocità in uscita", "rpm/V", 4),
    N("RMcont", "Dauerdrehmoment am Abtrieb | Continuous torque at the output | Couple permanent en sortie"
                " | Par permanente en la salida | Coppia continuativa in uscita", "Nm", 4),
    N("MH", "Anhaltemoment | Stall torque | Couple de blocage | Par de bloqueo | Coppia di spunto",
      "mNm", 4),
    N("IA", "Anlaufstrom | Starting current | Courant de démarrage | Corriente de arranque"
            " | Corrente di spunto", "A", 4),
    N("kM", "Drehmomentkonstante | Torque constant | Constante de couple | Constante de par"
            " | Costante di coppia", "mNm/A", 4),
    T("idGradPoint", "Punkt der Kennlinie | Point of the speed/torque curve | Point de la courbe vitesse/couple"
                     " | Punto de la curva velocidad/par | Punto della curva velocità/coppia"),
    T("cmdCalcDNDMHint", "Gradient aus einem Kennlinienpunkt berechnen | Compute the gradient from one curve point"
                         " | Calculer la pente à partir d'un point de la courbe"
                         " | Calcular la pendiente a partir de un punto de la curva"
                         " | Calcolare il gradiente da un punto della curva"),
    T("cmdSaveMotorHint", "Motor in der Bibliothek ablegen | Store the motor in the library"
                          " | Enregistrer le moteur dans la bibliothèque | Guardar el motor en la biblioteca"
                          " | Salvare il motore nella libreria"),
    T("cmdLoadMotorHint", "Gewählten Motor aus der Bibliothek übernehmen | Load the selected motor from the library"
                          " | Charger le moteur choisi depuis la bibliothèque"
                          " | Cargar el motor seleccionado de la biblioteca"
                          " | Caricare il motore selezionato dalla libreria"),
    T("cmdDeleteMotorHint", "Gewählten Motor aus der Bibliothek löschen | Delete the selected motor from the library"
                            " | Supprimer le moteur choisi de la bibliothèque"
                            " | Borrar el motor seleccionado de la biblioteca"
                            " | Eliminare il motore selezionato dalla libreria"),
    T("cmdClearMotorHint", "Motorangaben leeren | Clear the motor entries | Effacer les données du moteur"
                           " | Borrar los datos del motor | Cancellare i dati del motore"),
    T("cmdSaveGearHint", "Getriebe in der Bibliothek ablegen | Store the gearhead in the library"
                         " | Enregistrer le réducteur dans la bibliothèque"
                         " | Guardar la reductora en la biblioteca | Salvare il riduttore nella libreria"),
    T("cmdLoadGearHint", "Gewähltes Getriebe aus der Bibliothek übernehmen"
                         " | Load the selected gearhead from the library"
                         " | Charger le réducteur choisi depuis la bibliothèque"
                         " | Cargar la reductora seleccionada de la biblioteca"
                         " | Caricare il riduttore selezionato dalla libreria"),
    T("cmdDeleteGearHint", "Gewähltes Getriebe aus der Bibliothek löschen"
                           " | Delete the selected gearhead from the library"
                           " | Supprimer le réducteur choisi de la bibliothèque"
                           " | Borrar la reductora seleccionada de la biblioteca"
                           " | Eliminare il riduttore selezionato dalla libreria"),
    T("cmdClearGearHint", "Getriebeangaben auf neutral setzen (1:1, 100 %)"
                          " | Reset the gearhead to neutral (1:1, 100 %)"
                          " | Remettre le réducteur au neutre (1:1, 100 %)"
                          " | Poner la reductora en neutro (1:1, 100 %)"
                          " | Riportare il riduttore al neutro (1:1, 100 %)"),

    # --- data sheet: component, pages, band titles, menu ----------------------------------
    T("idData", "Datenblatt | Data sheet | Fiche technique | Hoja de datos | Scheda tecnica"),
    T("idSheetResult", "Ergebnis | Result | Résultat | Resultado | Risultato"),
    T("idSheetInputs", "Eingaben | Inputs | Entrées | Datos de entrada | Dati di ingresso"),
    T("idSheetMotor", "Motor | Motor | Moteur | Motor | Motore"),
    T("idSheetGear", "Getriebe | Gearhead | Réducteur | Reductora | Riduttore"),
    T("idSheetSensor", "Regler und Sensoren | Controller and sensors | Contrôleur et capteurs"
                       " | Controlador y sensores | Regolatore e sensori"),
    T("idTitelVantoDrive", "vanto Antriebseinheit | vanto drive unit | Unité d'entraînement vanto"
                           " | Unidad de accionamiento vanto | Unità di azionamento vanto"),
    T("idTitelApplDrive", "Eckdaten der Antriebseinheit | Key data of the drive unit"
                          " | Caractéristiques principales de l'unité | Datos clave de la unidad"
                          " | Dati principali dell'unità"),
    T("idTitelLoadInput", "Last-Eingabe | Load input | Données de la charge | Datos de la carga"
                          " | Dati del carico"),
    T("idTitelCompInput", "Fremdantrieb | Third-party drive | Entraînement tiers | Accionamiento de terceros"
                          " | Azionamento di terzi"),
    T("idTitelSupplyInput", "Eingabe Netzteil | Power supply input | Données de l'alimentation"
                            " | Datos de la fuente de alimentación | Dati dell'alimentatore"),
    T("idTitelDriveInput", "Übertragungselemente | Transmission parameters | Paramètres de transmission"
                           " | Parámetros de transmisión | Parametri di trasmissione"),
    T("idTitelMotorData", "Motordaten | Motor data | Caractéristiques du moteur | Datos del motor"
                          " | Dati del motore"),
    T("idTitelMotorDataMin", "Min. | Min. | Min. | Mín. | Min."),
    T("idTitelMotorDataNorm", "Nenn. | Nom. | Nom. | Nom. | Nom."),
    T("idTitelMotorDataMax", "Max. | Max. | Max. | Máx. | Max."),
    T("idTitelMotorDataTemp", "Bei Betriebsspannung und -temperatur | At operating voltage and temperature"
                              " | À la tension et à la température de service"
                              " | A la tensión y temperatura de servicio"
                              " | Alla tensione e temperatura di esercizio"),
    T("idTitelMotorOrder", "Motorbestellnummer | Motor order number | Référence du moteur"
                           " | Referencia del motor | Codice d'ordine del motore"),
    T("idTitelGearData", "Getriebedaten | Gearhead data | Caractéristiques du réducteur"
                         " | Datos de la reductora | Dati del riduttore"),
    T("idTitelGearOrder", "Getriebebestellnummer | Gearhead order number | Référence du réducteur"
                          " | Referencia de la reductora | Codice d'ordine del riduttore"),
    T("idTitelSVXData", "Reglerdaten | Controller data | Caractéristiques du contrôleur"
                        " | Datos del controlador | Dati del regolatore"),
    T("idTitelSVXOrder", "Reglerbestellnummer | Controller order number | Référence du contrôleur"
                         " | Referencia del controlador | Codice d'ordine del regolatore"),
    T("idTitelSensorData", "Passende Sensoren | Matching sensors | Capteurs adaptés | Sensores adecuados"
                           " | Sensori adatti"),
    T("idMotorTyp", "Motortyp | Motor type | Type de moteur | Tipo de motor | Tipo di motore"),
    T("idGearTyp", "Getriebetyp | Gearhead type | Type de réducteur | Tipo de reductora | Tipo di riduttore"),
    T("idMnuDia", "Diagramm speichern | Save diagram | Enregistrer le diagramme | Guardar diagrama"
                  " | Salva diagramma"),
    T("idSaveDia", "JPEG-Bild (*.jpg) | JPEG picture (*.jpg) | Image JPEG (*.jpg) | Imagen JPEG (*.jpg)"
                   " | Immagine JPEG (*.jpg)"),

    # --- data sheet: application values ---------------------------------------------------
    N("Umot", "Benötigte Motorspannung | Required motor voltage | Tension moteur requise"
              " | Tensión de motor necesaria | Tensione motore richiesta", "V", 4),
    N("Umotlast", "Verfügbare Motorspannung | Available motor voltage | Tension moteur disponible"
                  " | Tensión de motor disponible | Tensione motore disponibile", "V", 4),
    N("n0Ua", "Leerlaufdrehzahl am Abtrieb | No-load speed at the output | Vitesse à vide en sortie"
              " | Velocidad en vacío en la salida | Velocità a vuoto in uscita", "rpm", 5),
    N("MHUa", "Anhaltemoment am Abtrieb | Stall torque at the output | Couple de blocage en sortie"
              " | Par de bloqueo en la salida | Coppia di spunto in uscita", "Nm", 4),
    N("v0Ua", "Leerlaufgeschwindigkeit am Abtrieb | No-load velocity at the output"
              " | Vitesse linéaire à vide en sortie | Velocidad lineal en vacío en la salida"
              " | Velocità lineare a vuoto in uscita", "mm/s", 5),
    N("FHUa", "Anhaltekraft am Abtrieb | Stall force at the output | Force de blocage en sortie"
              " | Fuerza de bloqueo en la salida | Forza di spunto in uscita", "N", 4),
    N("IAUa", "Anlaufstrom | Starting current | Courant de démarrage | Corriente de arranque"
              " | Corrente di spunto", "A", 4),
    N("Imax", "Max. Motorstrom | Max. motor current | Courant moteur max. | Corriente máx. del motor"
              " | Corrente max. del motore", "A", 4),
    # The result row's texts; the unit stands in the caption because they carry none.
    T("idUsageRate", "Auslastung (%) | Usage rate (%) | Taux d'utilisation (%) | Grado de utilización (%)"
                     " | Grado di utilizzo (%)"),
    T("idDiameter", "Durchmesser (mm) | Diameter (mm) | Diamètre (mm) | Diámetro (mm) | Diametro (mm)"),
    T("idLength", "Länge (mm) | Length (mm) | Longueur (mm) | Longitud (mm) | Lunghezza (mm)"),
    N("TambTU", "Umgebungstemperatur | Ambient temperature | Température ambiante | Temperatura ambiente"
                " | Temperatura ambiente", "degC", 4, 25),
    N("Tw", "Wicklungstemperatur | Winding temperature | Température du bobinage"
            " | Temperatura del bobinado | Temperatura dell'avvolgimento", "degC", 4),
    N("Tg", "Gehäusetemperatur | Housing temperature | Température de la carcasse"
            " | Temperatura de la carcasa | Temperatura della carcassa", "degC", 4),

    # --- data sheet: motor data (nominal column) --------------------------------------------
    N("Ptyp", "Nennleistung | Rated power | Puissance nominale | Potencia nominal | Potenza nominale",
      "W", 3),
    N("I0", "Leerlaufstrom | No-load current | Courant à vide | Corriente en vacío | Corrente a vuoto",
      "mA", 4),
    N("nref", "Referenzdrehzahl (Dauerbetrieb) | Reference speed (continuous operation)"
              " | Vitesse de référence (service continu) | Velocidad de referencia (servicio continuo)"
              " | Velocità di riferimento (servizio continuo)", "rpm", 5),
    N("Icont", "Max. Dauerstrom | Max. continuous current | Courant permanent max."
               " | Corriente permanente máx. | Corrente continuativa max.", "A", 4),
    N("etamax", "Max. Wirkungsgrad | Max. efficiency | Rendement max. | Rendimiento máx."
                " | Rendimento max.", "pct", 3),
    N("Rmot", "Anschlusswiderstand | Terminal resistance | Résistance aux bornes"
              " | Resistencia en bornes | Resistenza ai morsetti", "Ohm", 4),
    N("Rpp", "Anschlusswiderstand Phase–Phase | Terminal resistance phase to phase"
             " | Résistance entre phases | Resistencia entre fases | Resistenza fase-fase", "Ohm", 4),
    N("Lmot", "Anschlussinduktivität | Terminal inductance | Inductance aux bornes"
              " | Inductancia en bornes | Induttanza ai morsetti", "mH", 4),
    N("Lpp", "Anschlussinduktivität Phase–Phase | Terminal inductance phase to phase"
             " | Inductance entre phases | Inductancia entre fases | Induttanza fase-fase", "mH", 4),
    N("kn", "Drehzahlkonstante | Speed constant | Constante de vitesse | Constante de velocidad"
            " | Costante di velocità", "rpm/V", 4),
    N("TauMech", "Mechanische Zeitkonstante | Mechanical time constant | Constante de temps mécanique"
                 " | Constante de tiempo mecánica | Costante di tempo meccanica", "ms", 4),
    N("Jrot", "Rotorträgheitsmoment | Rotor inertia | Inertie du rotor | Inercia del rotor"
              " | Inerzia del rotore", "gcm2", 4),
    N("Rth1", "Wärmewiderstand Wicklung–Gehäuse | Thermal resistance winding–housing"
              " | Résistance thermique bobinage–carcasse | Resistencia térmica bobinado–carcasa"
              " | Resistenza termica avvolgimento–carcassa", "K/W", 3),
    N("Rth2", "Wärmewiderstand Gehäuse–Umgebung | Thermal resistance housing–ambient"
              " | Résistance thermique carcasse–ambiance | Resistencia térmica carcasa–ambiente"
              " | Resistenza termica carcassa–ambiente", "K/W", 3),
    N("TauWickl", "Thermische Zeitkonstante Wicklung | Thermal time constant of the winding"
                  " | Constante de temps thermique du bobinage"
                  " | Constante de tiempo térmica del bobinado"
                  " | Costante di tempo termica dell'avvolgimento", "s", 4),
    N("TauStat", "Thermische Zeitkonstante Stator | Thermal time constant of the stator"
                 " | Constante de temps thermique du stator | Constante de tiempo térmica del estátor"
                 " | Costante di tempo termica dello statore", "s", 4),
    N("Tenv", "Zulässige Umgebungstemperatur | Permissible ambient temperature"
              " | Température ambiante admissible | Temperatura ambiente admisible"
              " | Temperatura ambiente ammissibile", "degC", 4, 25),
    N("Trotmax", "Max. Wicklungstemperatur | Max. winding temperature | Température max. du bobinage"
                 " | Temperatura máx. del bobinado | Temperatura max. dell'avvolgimento", "degC", 4),
    N("nmax", "Max. zulässige Drehzahl | Max. permissible speed | Vitesse max. admissible"
              " | Velocidad máx. admisible | Velocità max. ammissibile", "rpm", 5),
    N("weight", "Gewicht | Weight | Poids | Peso | Peso", "g", 4),
    N("P2max", "Max. Abgabeleistung | Max. output power | Puissance utile max. | Potencia útil máx."
               " | Potenza resa max.", "W", 4),

    # --- data sheet: motor at operating voltage and temperature -------------------------
    N("UmotTU", "Motorspannung | Motor voltage | Tension du moteur | Tensión del motor"
                " | Tensione del motore", "V", 4),
    N("n0TU", "Leerlaufdrehzahl | No-load speed | Vitesse à vide | Velocidad en vacío"
              " | Velocità a vuoto", "rpm", 5),
    N("McontTU", "Max. Dauerdrehmoment | Max. continuous torque | Couple permanent max."
                 " | Par permanente máx. | Coppia continuativa max.", "mNm", 4),
    N("IcontTU", "Max. Dauerstrom | Max. continuous current | Courant permanent max."
                 " | Corriente permanente máx. | Corrente continuativa max.", "A", 4),
    N("MHTU", "Anhaltemoment | Stall torque | Couple de blocage | Par de bloqueo | Coppia di spunto",
      "mNm", 4),
    N("IATU", "Anlaufstrom | Starting current | Courant de démarrage | Corriente de arranque"
              " | Corrente di spunto", "A", 4),

    # --- data sheet: motor description words (lower case: they stand inside a line) ------
    T("idAxleEnd", "Wellenende | shaft end | bout d'arbre | extremo de eje | estremità d'albero"),
    T("idAxleEnds", "Wellenenden | shaft ends | bouts d'arbre | extremos de eje | estremità d'albero"),
    T("idBallBearing", "Kugellager | ball bearings | roulements à billes | rodamientos de bolas"
                       " | cuscinetti a sfere"),
    T("idBallBearingPre", "vorgespannte Kugellager | preloaded ball bearings"
                          " | roulements à billes précontraints | rodamientos de bolas precargados"
                          " | cuscinetti a sfere precaricati"),
    T("idSinterBearing", "Sinterlager | sleeve bearings | paliers frittés | cojinetes sinterizados"
                         " | bronzine sinterizzate"),

    # --- data sheet: gearhead -----------------------------------------------------------
    N("iAbsGear", "Absolute Untersetzung | Absolute reduction ratio | Rapport de réduction absolu"
                  " | Relación de reducción absoluta | Rapporto di riduzione assoluto", "ratio", 4),
    N("MmaxGear", "Max. Kurzzeitdrehmoment | Max. intermittent torque | Couple intermittent max."
                  " | Par intermitente máx. | Coppia intermittente max.", "Nm", 4),
    N("nmaxGear", "Empfohlene Eingangsdrehzahl | Recommended input speed | Vitesse d'entrée recommandée"
                  " | Velocidad de entrada recomendada | Velocità d'ingresso consigliata", "rpm", 5),
    N("JGear", "Trägheitsmoment des Getriebes | Gearhead inertia | Inertie du réducteur"
               " | Inercia de la reductora | Inerzia del riduttore", "gcm2", 4),
    P("StagesGear", "Anzahl Stufen | Number of stages | Nombre d'étages | Número de etapas"
                    " | Numero di stadi", 0),

    # --- data sheet: controller ---------------------------------------------------------
    T("nControl", "Drehzahlregelung | Speed control | Régulation de vitesse | Control de velocidad"
                  " | Regolazione di velocità"),
    T("MControl", "Drehmomentregelung | Torque control | Régulation de couple | Control de par"
                  " | Regolazione di coppia"),
    T("PosControl", "Positionsregelung | Position control | Régulation de position | Control de posición"
                    " | Regolazione di posizione"),
    # The controller's supply range; the supply dialog's "Vccmax" names the voltage at the
    # motor, which is another quantity.
    N("Vccmaxsvx", "Max. Versorgungsspannung | Max. supply voltage | Tension d'alimentation max."
                   " | Tensión de alimentación máx. | Tensione di alimentazione max.", "V", 4),
    N("Vccmin", "Min. Versorgungsspannung | Min. supply voltage | Tension d'alimentation min."
                " | Tensión de alimentación mín. | Tensione di alimentazione min.", "V", 4),
    N("DUsvx", "Spannungsabfall der Endstufe | Output stage voltage drop | Chute de tension de l'étage de sortie"
               " | Caída de tensión de la etapa de salida | Caduta di tensione dello stadio di uscita",
      "V", 4),
    N("DUsvxRel", "Nutzbarer Anteil der Versorgungsspannung | Usable share of the supply voltage"
                  " | Part utilisable de la tension d'alimentation"
                  " | Parte útil de la tensión de alimentación"
                  " | Quota utilizzabile della tensione di alimentazione", "pct", 3),

    # --- data sheet: sensor list columns ("idBrakeLbl" heads the brake column) ----------
    T("idSensorNameTitle", "Sensor | Sensor | Capteur | Sensor | Sensore"),
    T("idSensorNrTitle", "Bestell-Nr. | Order no. | Référence | Referencia | Cod. ordine"),
    T("NEnc", "Impulse/Umdr. | Pulses/turn | Impulsions/tour | Impulsos/vuelta | Impulsi/giro"),
    T("Chan", "Kanäle | Channels | Canaux | Canales | Canali"),
    T("LD", "Line-Driver | Line driver | Line driver | Line driver | Line driver"),
    T("NEncMax", "Max. Frequenz (kHz) | Max. frequency (kHz) | Fréquence max. (kHz) | Frecuencia máx. (kHz)"
                 " | Frequenza max. (kHz)"),
]

# Data sheet motor rows in sheet order, with the tolerance of their min/max columns.
TOLERANCES = [
    ("Unenn", None), ("n0", "0.08"), ("I0", "0.5"), ("nref", None), ("Mcont", None),
    ("Icont", None), ("MH", "0.15"), ("IA", "0.15"), ("etamax", None), ("Rpp", "0.1"),
    ("Rmot", "0.1"), ("Lpp", "0.2"), ("Lmot", "0.2"), ("kM", "0.08"), ("kn", "0.08"),
    ("dndM", "0.15"), ("TauMech", "0.15"), ("Jrot", "0.1"), ("Rth2", None), ("Rth1", None),
    ("TauWickl", None), ("TauStat", None), ("Tenv", "0"), ("Trotmax", None), ("nmax", None),
    ("weight", None),
    # operating conditions
    ("TambTU", None), ("UmotTU", None), ("n0TU", "0.08"), ("McontTU", None), ("IcontTU", None),
    ("MHTU", "0.15"), ("IATU", "0.15"),
]

BOUND_WORDS = {
    "_min": ("min.", "min.", "min.", "mín.", "min."),
    "_max": ("max.", "max.", "max.", "máx.", "max."),
}
