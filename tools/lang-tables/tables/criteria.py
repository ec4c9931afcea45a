"""Selection criteria: gearhead, motor (with the motor choice of the load calculator),
sensor, brake and controller.

A new project accepts every gearhead kind and material (and the drive without
gearhead) with the catalog ratings as they are, every motor family and commutation at
25 °C ambient, every sensor type with any pulse count and variant, no brake, and every
controller mode."""
from rowdef import T, N, B

ROWS = [
    # --- gearhead criteria ------------------------------------------------------------
    T("idGear", "Getriebe | Gearhead | Réducteur | Reductora | Riduttore"),
    B("cbxNoGear", "Ohne Getriebe | Without gearhead | Sans réducteur | Sin reductora | Senza riduttore", True),
    B("cbxSGear", "Stirnradgetriebe | Spur gearheads | Réducteurs à engrenages droits"
                  " | Reductoras de engranajes rectos | Riduttori a ingranaggi cilindrici", True),
    B("cbxPGear", "Planetengetriebe | Planetary gearheads | Réducteurs planétaires"
                  " | Reductoras planetarias | Riduttori epicicloidali", True),
    B("cbxMiscGear", "Andere Getriebe | Other gearheads | Autres réducteurs | Otras reductoras"
                     " | Altri riduttori", True),
    B("cbxMetGear", "Metallgetriebe | Metal gearheads | Réducteurs en métal | Reductoras metálicas"
                    " | Riduttori in metallo", True),
    B("cbxPlaGear", "Kunststoffgetriebe | Plastic gearheads | Réducteurs en plastique"
                    " | Reductoras de plástico | Riduttori in plastica", True),
    B("cbxCerGear", "Keramikgetriebe | Ceramic gearheads | Réducteurs en céramique"
                    " | Reductoras cerámicas | Riduttori in ceramica", True),
    N("ratioNGear", "Eingangsdrehzahl erhöht um | Input speed raised by | Vitesse d'entrée augmentée de"
                    " | Velocidad de entrada aumentada en | Velocità d'ingresso aumentata del",
      "pct", 3, 0),
    N("ratioMGear", "Abtriebsdrehmoment erhöht um | Output torque raised by | Couple de sortie augmenté de"
                    " | Par de salida aumentado en | Coppia d'uscita aumentata del", "pct", 3, 0),
    N("ratioTGear", "Kurzzeitbelastung verlängert um | Short-time load extended by"
                    " | Charge de courte durée prolongée de | Carga de corta duración prolongada en"
                    " | Carico di breve durata prolungato del", "pct", 3, 0),

    # --- motor criteria ---------------------------------------------------------------
    T("idMotor", "Motor | Motor | Moteur | Motor | Motore"),
    N("Tamb", "Umgebungstemperatur | Ambient temperature | Température ambiante | Temperatura ambiente"
              " | Temperatura ambiente", "degC", 4, 25),
    B("cbxTX", "TX-Motoren | TX motors | Moteurs TX | Motores TX | Motori TX", True),
    B("cbxQline", "Q-line-Motoren | Q-line motors | Moteurs Q-line | Motores Q-line | Motori Q-line", True),
    B("cbxTXline", "TX-line-Motoren | TX-line motors | Moteurs TX-line | Motores TX-line | Motori TX-line", True),
    B("cbxZOK", "ZOK-Motoren | ZOK motors | Moteurs ZOK | Motores ZOK | Motori ZOK", True),
    B("cbxEC", "EC-Motoren | EC motors | Moteurs EC | Motores EC | Motori EC", True),
    B("cbxECline", "EC-line-Motoren | EC-line motors | Moteurs EC-line | Motores EC-line | Motori EC-line", True),
    B("cbxECflach", "EC-Flachmotoren | EC flat motors | Moteurs EC plats | Motores EC planos"
                    " | Motori EC piatti", True),
    B("cbxECheavyline", "EC-heavyline-Motoren | EC-heavyline motors | Moteurs EC-heavyline"
                        " | Motores EC-heavyline | Motori EC-heavyline", True),
    # These two captions are also written into the result tables' "Brushes" column
    # (at most 20 bytes there): Spanish and Italian take the short forms.
    B("cbxGB", "Graphitbürsten | Graphite brushes | Balais graphite | Esc. de grafito"
               " | Spazzole di grafite", True),
    B("cbxEB", "Edelmetallbürsten | Noble-metal brushes | Balais métal noble | Esc. metal precioso"
               " | Spazz. metallo prez.", True),
    B("cbxNoSens", "Sensorlose Blockkommutierung | Sensorless block commutation"
                   " | Commutation en bloc sans capteur | Conmutación en bloque sin sensores"
                   " | Commutazione a blocchi senza sensori", True),
    B("cbxHallSens", "Blockkommutierung mit Hall-Sensoren | Block commutation with Hall sensors"
                     " | Commutation en bloc avec capteurs Hall | Conmutación en bloque con sensores Hall"
                     " | Commutazione a blocchi con sensori di Hall", True),
    B("cbxSinus", "Sinuskommutierung mit Encoder | Sinusoidal commutation with encoder"
                  " | Commutation sinusoïdale avec codeur | Conmutación sinusoidal con encoder"
                  " | Commutazione sinusoidale con encoder", True),
    T("idMotorNr", "Bestellnummer | Order number | Référence | Referencia"
                   " | Codice d'ordine"),
    B("cbxBuildingSet", "Nur Baukasten-Kombinationen | Catalog combinations only"
                        " | Combinaisons du catalogue seulement | Solo combinaciones del catálogo"
                        " | Solo combinazioni del catalogo", True),
    T("idHallSensorsTitle", "Hall-Sensoren | Hall sensors | Capteurs Hall | Sensores Hall"
                            " | Sensori di Hall"),
    N("idNominalPowerTitle", "Leistung | Power | Puissance | Potencia | Potenza", "W", 4),
    T("idDCKom", "DC-Motoren (mit Bürsten) | DC motors (brushed) | Moteurs CC (à balais)"
                 " | Motores CC (con escobillas) | Motori CC (a spazzole)"),
    T("idECKom", "EC-Motoren (bürstenlos) | EC motors (brushless) | Moteurs EC (sans balais)"
                 " | Motores EC (sin escobillas) | Motori EC (senza spazzole)"),
    T("idMotorData", "Motorauswahl | Motor selection | Choix du moteur | Elección del motor"
                     " | Scelta del motore"),
    T("idMotorPrg", "Motortyp | Motor type | Type de moteur | Tipo de motor | Tipo di motore"),

    # --- sensor criteria ----------------------------------------------------------------
    T("idSensor", "Sensor | Sensor | Capteur | Sensor | Sensore"),
    B("cbxNoSensor", "Ohne Sensor | Without sensor | Sans capteur | Sin sensor | Senza sensore", True),
    # The three type captions also prefix the sensor names in lists and on the data sheet.
    B("cbxEncoder", "Encoder | Encoder | Codeur | Encoder | Encoder", True),
    B("cbxDCTacho", "DC-Tacho | DC tacho | Dynamo tachymétrique | Tacogenerador CC"
                    " | Dinamo tachimetrica", True),
    B("cbxResolver", "Resolver | Resolver | Résolveur | Resolver | Resolver", True),
    B("rbtImpX", "Beliebige Impulszahl | Any pulse count | Nombre d'impulsions quelconque"
                 " | Cualquier número de impulsos | Qualsiasi numero di impulsi", True),
    B("rbtImp12", "1 bis 99 Impulse | 1 to 99 pulses | 1 à 99 impulsions | 1 a 99 impulsos"
                  " | Da 1 a 99 impulsi", False),
    B("rbtImp100", "100 bis 499 Impulse | 100 to 499 pulses | 100 à 499 impulsions"
                   " | 100 a 499 impulsos | Da 100 a 499 impulsi", False),
    B("rbtImp500", "500 Impulse und mehr | 500 pulses or more | 500 impulsions et plus"
                   " | 500 impulsos o más | 500 impulsi e oltre", False),
    B("rbtAllVar", "Alle Varianten | All variants | Toutes les variantes | Todas las variantes"
                   " | Tutte le varianti", True),
    B("rbtLD", "Mit Line-Driver | With line driver | Avec line driver | Con line driver"
               " | Con line driver", False),
    B("rbtIC", "Mit Indexkanal | With index channel | Avec canal d'index | Con canal índice"
               " | Con canale di indice", False),
    B("rbtLDandIC", "Mit Line-Driver und Indexkanal | With line driver and index channel"
                    " | Avec line driver et canal d'index | Con line driver y canal índice"
                    " | Con line driver e canale di indice", False),
    T("idEncAttr", "Encoder-Eigenschaften | Encoder properties | Propriétés du codeur"
                   " | Propiedades del encoder | Proprietà dell'encoder"),

    # --- brake ---------------------------------------------------------------------------
    T("idBrake", "Bremse | Brake | Frein | Freno | Freno"),
    B("cbxUseBrk", "Bremse verwenden | Use a brake | Utiliser un frein | Usar freno | Usare un freno", False),

    # --- controller criteria --------------------------------------------------------
    T("idSVX", "Regler | Controller | Contrôleur | Controlador | Regolatore"),
    B("cbxPos", "Positionsregelung | Position control | Régulation de position | Control de posición"
                " | Regolazione di posizione", True),
    B("cbxn", "Drehzahlregelung | Speed control | Régulation de vitesse | Control de velocidad"
              " | Regolazione di velocità", True),
    B("cbxM", "Drehmomentregelung | Torque control | Régulation de couple | Control de par"
              " | Regolazione di coppia", True),
    B("cbx1Q", "1-Quadranten-Betrieb | 1-quadrant operation | Fonctionnement 1 quadrant"
               " | Funcionamiento en 1 cuadrante | Funzionamento a 1 quadrante", True),
    B("cbx4Q", "4-Quadranten-Betrieb | 4-quadrant operation | Fonctionnement 4 quadrants"
               " | Funcionamiento en 4 cuadrantes | Funzionamento a 4 quadranti", True),
]
