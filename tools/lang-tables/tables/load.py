"""Loads and their motion segments (rotary and linear twins).

Defaults describe a small rotary load of 200 g·cm² that runs a trapezoid of 300 rpm
against a little friction; the linear twin a 0.5 kg slide at 100 mm/s. The same keys
serve the load's direct values (cyclic operation without a profile: 20 mN·m RMS,
50 mN·m for 0.2 s)."""
from rowdef import T, N, B, A

ROWS = [
    # --- load components and the load dialog's own texts ------------------------------
    T("idLoadRota", "Rotierende Last | Rotary load | Charge rotative | Carga rotativa | Carico rotante"),
    T("idLoadTrans", "Linear bewegte Last | Linear load | Charge linéaire | Carga lineal | Carico lineare"),
    B("OpMode", "Zyklischer Betrieb | Cyclic operation | Fonctionnement cyclique | Funcionamiento cíclico"
                " | Funzionamento ciclico", True),
    B("PosMode", "Positionsvorgabe | Position mode | Mode position | Modo de posición"
                 " | Modalità posizione", False),
    T("cmdCyclic", "&Zyklisch | C&yclic | C&yclique | Cíc&lico | Ci&clico"),
    T("cmdCont", "Dauer&betrieb | Co&ntinuous | &Continu | Contin&uo | Contin&uo"),
    T("idMotionProfile", "Bewegungsprofil | Motion profile | Profil de mouvement | Perfil de movimiento"
                         " | Profilo di moto"),
    T("rbtnSpeed", "Geschwindigkeit | Speed | Vitesse | Velocidad | Velocità"),
    T("rbtnPosition", "Position | Position | Position | Posición | Posizione"),

    # --- summary values (load, drive shaft, mechanical reading point) -------------------
    N("wLmax", "Max. Drehzahl | Max. speed | Vitesse max. | Velocidad máx. | Velocità max.",
      "rpm", 5, 300),
    N("MLrms", "Effektives Drehmoment | RMS torque | Couple efficace | Par eficaz | Coppia efficace",
      "mNm", 4, 20),
    N("MLmax", "Spitzendrehmoment | Peak torque | Couple de crête | Par de pico | Coppia di picco",
      "mNm", 4, 50),
    N("tLmax", "Dauer der Spitzenlast | Peak load duration | Durée de la charge de crête"
               " | Duración de la carga de pico | Durata del carico di picco", "s", 4, 0.2),
    N("vLmax", "Max. Geschwindigkeit | Max. velocity | Vitesse max. | Velocidad máx. | Velocità max.",
      "mm/s", 5, 100),
    N("FLrms", "Effektive Kraft | RMS force | Force efficace | Fuerza eficaz | Forza efficace",
      "N", 4, 5),
    N("FLmax", "Spitzenkraft | Peak force | Force de crête | Fuerza de pico | Forza di picco",
      "N", 4, 10),

    # --- per-phase arrays (not shown; the unit family documents the SI unit) ------------
    A("arrDt", "Phasendauer | Phase duration | Durée de phase | Duración de fase | Durata della fase", "s"),
    A("arrDw", "Drehzahländerung je Phase | Speed change per phase | Variation de vitesse par phase"
               " | Cambio de velocidad por fase | Variazione di velocità per fase", "rad/s"),
    A("arrwLmax", "Max. Drehzahl je Phase | Max. speed per phase | Vitesse max. par phase"
                  " | Velocidad máx. por fase | Velocità max. per fase", "rad/s"),
    A("arrJL", "Trägheitsmoment je Phase | Inertia per phase | Inertie par phase"
               " | Inercia por fase | Inerzia per fase", "kgm2"),
    A("arrMLconst", "Konstantes Lastmoment je Phase | Constant load torque per phase"
                    " | Couple de charge constant par phase | Par de carga constante por fase"
                    " | Coppia di carico costante per fase", "Nm"),
    A("arrMLmax", "Max. Lastmoment je Phase | Max. load torque per phase | Couple de charge max. par phase"
                  " | Par de carga máx. por fase | Coppia di carico max. per fase", "Nm"),
    A("arrDv", "Geschwindigkeitsänderung je Phase | Velocity change per phase"
               " | Variation de vitesse par phase | Cambio de velocidad por fase"
               " | Variazione di velocità per fase", "m/s"),
    A("arrvLmax", "Max. Geschwindigkeit je Phase | Max. velocity per phase | Vitesse max. par phase"
                  " | Velocidad máx. por fase | Velocità max. per fase", "m/s"),
    A("arrmL", "Masse je Phase | Mass per phase | Masse par phase | Masa por fase | Massa per fase", "kg"),
    A("arrFLconst", "Konstante Lastkraft je Phase | Constant load force per phase"
                    " | Force de charge constante par phase | Fuerza de carga constante por fase"
                    " | Forza di carico costante per fase", "N"),
    A("arrFLmax", "Max. Lastkraft je Phase | Max. load force per phase | Force de charge max. par phase"
                  " | Fuerza de carga máx. por fase | Forza di carico max. per fase", "N"),

    # --- motion segment kinds (identical names for the rotary and the linear family) ----
    T("idConst", "Konstante Geschwindigkeit | Constant speed | Vitesse constante"
                 " | Velocidad constante | Velocità costante"),
    T("idAccl", "Beschleunigung | Acceleration | Accélération | Aceleración | Accelerazione"),
    T("idReta", "Verzögerung | Deceleration | Décélération | Deceleración | Decelerazione"),
    T("idTrap", "Trapez | Trapezoid | Trapèze | Trapecio | Trapezio"),
    T("idTrap3", "Trapez in Dritteln | Trapezoid in thirds | Trapèze en tiers | Trapecio en tercios"
                 " | Trapezio in terzi"),
    T("idTri", "Dreieck | Triangle | Triangle | Triángulo | Triangolo"),
    T("idOnOff", "Ein/Aus | On/off | Marche/arrêt | Marcha/paro | ON/OFF"),

    # --- rotary segment fields ------------------------------------------------------------
    N("t", "Dauer | Duration | Durée | Duración | Durata", "s", 4, 0.5),
    N("ta", "Beschleunigungszeit | Acceleration time | Temps d'accélération | Tiempo de aceleración"
            " | Tempo di accelerazione", "s", 4, 0.1),
    N("tb", "Zeit mit konstanter Drehzahl | Time at constant speed | Temps à vitesse constante"
            " | Tiempo a velocidad constante | Tempo a velocità costante", "s", 4, 0.3),
    N("tc", "Verzögerungszeit | Deceleration time | Temps de décélération | Tiempo de deceleración"
            " | Tempo di decelerazione", "s", 4, 0.1),
    N("ton", "Einschaltdauer | On time | Durée phase marche | Tiempo fase marcha | Durata fase ON",
      "s", 4, 0.5),
    N("toff", "Ausschaltdauer | Off time | Durée phase arrêt | Tiempo fase paro | Durata fase OFF",
      "s", 4, 0.5),
    N("wLstart", "Anfangsdrehzahl | Start speed | Vitesse initiale | Velocidad inicial"
                 " | Velocità iniziale", "rpm", 5, 0),
    N("wLend", "Enddrehzahl | End speed | Vitesse finale | Velocidad final | Velocità finale",
      "rpm", 5, 0),
    N("wLon", "Drehzahl eingeschaltet | Speed when on | Vitesse phase marche"
              " | Velocidad fase marcha | Velocità fase ON", "rpm", 5, 300),
    N("wLoff", "Drehzahl ausgeschaltet | Speed when off | Vitesse phase arrêt"
               " | Velocidad fase paro | Velocità fase OFF", "rpm", 5, 0),
    N("aLstart", "Anfangsposition | Start position | Position initiale | Posición inicial"
                 " | Posizione iniziale", "rev", 4, 0),
    # 2 rev in the default trapezoid (0.1 s / 0.3 s / 0.1 s) is exactly 300 rpm in position mode.
    N("aLend", "Endposition | End position | Position finale | Posición final | Posizione finale",
      "rev", 4, 2),
    N("JL", "Trägheitsmoment der Last | Load inertia | Inertie de la charge | Inercia de la carga"
            " | Inerzia del carico", "gcm2", 4, 200),
    N("MR", "Reibungsmoment | Friction torque | Couple de frottement | Par de fricción"
            " | Coppia di attrito", "mNm", 4, 5),
    N("Mfest", "Konstantes Lastmoment | Constant load torque | Couple de charge constant"
               " | Par de carga constante | Coppia di carico costante", "mNm", 4, 0),
    N("MRon", "Lastmoment eingeschaltet | Load torque when on | Couple phase marche"
              " | Par fase marcha | Coppia fase ON", "mNm", 4, 10),
    N("MRoff", "Lastmoment ausgeschaltet | Load torque when off | Couple phase arrêt"
               " | Par fase paro | Coppia fase OFF", "mNm", 4, 0),

    # --- linear segment fields ------------------------------------------------------------
    N("vLstart", "Anfangsgeschwindigkeit | Start velocity | Vitesse initiale | Velocidad inicial"
                 " | Velocità iniziale", "mm/s", 5, 0),
    N("vLend", "Endgeschwindigkeit | End velocity | Vitesse finale | Velocidad final"
               " | Velocità finale", "mm/s", 5, 0),
    N("vLon", "Geschwindigkeit eingeschaltet | Velocity when on | Vitesse phase marche"
              " | Velocidad fase marcha | Velocità fase ON", "mm/s", 5, 100),
    N("vLoff", "Geschwindigkeit ausgeschaltet | Velocity when off | Vitesse phase arrêt"
               " | Velocidad fase paro | Velocità fase OFF", "mm/s", 5, 0),
    N("sLstart", "Anfangsposition | Start position | Position initiale | Posición inicial"
                 " | Posizione iniziale", "mm", 4, 0),
    # 40 mm in the default trapezoid is exactly 100 mm/s in position mode.
    N("sLend", "Endposition | End position | Position finale | Posición final | Posizione finale",
      "mm", 4, 40),
    N("mL", "Masse der Last | Load mass | Masse de la charge | Masa de la carga | Massa del carico",
      "kg", 4, 0.5),
    N("FR", "Reibungskraft | Friction force | Force de frottement | Fuerza de fricción"
            " | Forza di attrito", "N", 4, 1),
    N("Ffest", "Konstante Lastkraft | Constant load force | Force de charge constante"
               " | Fuerza de carga constante | Forza di carico costante", "N", 4, 0),
    N("FRon", "Lastkraft eingeschaltet | Load force when on | Force phase marche"
              " | Fuerza fase marcha | Forza fase ON", "N", 4, 2),
    N("FRoff", "Lastkraft ausgeschaltet | Load force when off | Force phase arrêt"
               " | Fuerza fase paro | Forza fase OFF", "N", 4, 0),
]
