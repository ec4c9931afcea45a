"""Power supply and the two reading points.

The supply is a 24 V unit giving 3 A continuously and 6 A for up to 1 s. Its minimum
voltage starts at 0 (not given): the dialog shows it only in the detailed view, and a
hidden minimum above a lowered maximum would silently drop every controller for the
lower voltage.

Accelerators ("&") stand where the dialog's design captions have them: the supply
dialog and the electrical reading dialog label their edits with these captions."""
from rowdef import T, N

ROWS = [
    T("idSupply", "Netzteil | Power supply | Alimentation | Fuente de alimentación | Alimentatore"),
    N("Vpsmax", "&Max. Ausgangsspannung | Max. output &voltage | &Tension de sortie max."
                " | &Tensión de salida máx. | &Tensione di uscita max.", "V", 4, 24),
    N("Ipscont", "Dauer&strom | Continuous c&urrent | Courant &permanent | Corriente perma&nente"
                 " | Corrente co&ntinuativa", "A", 4, 3),
    N("Ipsmax", "S&pitzenstrom | &Peak current | Courant de &crête | Corriente de &pico"
                " | Corrente di pi&cco", "A", 4, 6),
    N("tpsmax", "Dauer des Spit&zenstroms | Peak current dura&tion | D&urée du courant de crête"
                " | D&uración de la corriente de pico | D&urata della corrente di picco", "s", 4, 1),
    N("Vpsmin", "M&in. Ausgangsspannung | &Min. output voltage | Tension de sortie mi&n."
                " | Tensión de salida &mín. | Tensione di uscita &min.", "V", 4, 0),

    T("idElReading", "Elektrische Grenzen am Motor | Electrical limits at the motor"
                     " | Limites électriques au moteur | Límites eléctricos en el motor"
                     " | Limiti elettrici al motore"),
    N("Vccmax", "&Max. verfügbare Spannung | &Max. available voltage | Tension disponible &max."
                " | Tensión disponible &máx. | Tensione disponibile &max.", "V", 4, ""),
    N("Icccont", "Dauer&strom | Continuous c&urrent | Courant &permanent | Corriente perma&nente"
                 " | Corrente co&ntinuativa", "A", 4, ""),
    N("Iccmax", "S&pitzenstrom | &Peak current | Courant de &crête | Corriente de &pico"
                " | Corrente di pi&cco", "A", 4, ""),
    N("tccmax", "Dauer des Spit&zenstroms | Peak current dura&tion | D&urée du courant de crête"
                " | D&uración de la corriente de pico | D&urata della corrente di picco", "s", 4, ""),

    T("idMeReading", "Anforderung an der Antriebswelle | Requirement at the drive shaft"
                     " | Exigences à l'arbre d'entraînement | Requisitos en el eje de accionamiento"
                     " | Requisiti all'albero di azionamento"),
]
