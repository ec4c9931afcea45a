"""Mechanical transmission between load and gearhead: the seven element kinds, their
own fields and the drive component at the gearhead shaft.

"iGear" is shared with the comparison dialog (ratio of the foreign gearhead) and the
data sheet (catalog reduction); its default 1 is the neutral ratio the comparison
needs. Dimensions describe a small belt drive (20 mm to 40 mm pulleys), a 2 mm lead
screw, a 20 mm rope drum and a module-1 rack (pitch π mm) with a 20-tooth pinion."""
from rowdef import T, N, P

ROWS = [
    T("idDrive", "Mechanische Übertragung | Mechanical transmission | Transmission mécanique"
                 " | Transmisión mecánica | Trasmissione meccanica"),
    T("idGearDrive", "Zahnradstufe | Gear stage | Étage d'engrenages | Etapa de engranajes"
                     " | Stadio a ingranaggi"),
    T("idBeltDrive", "Riementrieb | Belt drive | Transmission par courroie | Transmisión por correa"
                     " | Trasmissione a cinghia"),
    T("idEccDrive", "Exzenter | Eccentric | Excentrique | Excéntrica | Eccentrico"),
    T("idConvDrive", "Förderband | Conveyor belt | Convoyeur à bande | Cinta transportadora"
                     " | Nastro trasportatore"),
    T("idSpinDrive", "Gewindespindel | Lead screw | Vis d'entraînement | Husillo roscado"
                     " | Vite di comando"),
    T("idCraneDrive", "Seiltrommel (Hubwerk) | Rope drum (hoist) | Tambour à câble (levage)"
                      " | Tambor de cable (elevación) | Tamburo a fune (sollevamento)"),
    T("idRackDrive", "Zahnstange und Ritzel | Rack and pinion | Crémaillère et pignon"
                     " | Cremallera y piñón | Cremagliera e pignone"),

    # --- element fields ----------------------------------------------------------------
    N("iGear", "Untersetzung | Reduction ratio | Rapport de réduction | Relación de reducción"
               " | Rapporto di riduzione", "ratio", 4, 1),
    N("etaDrive", "Wirkungsgrad | Efficiency | Rendement | Rendimiento | Rendimento", "pct", 3, 90),
    N("J1", "Trägheitsmoment J1 (antreibende Seite) | Inertia J1 (driving side)"
            " | Inertie J1 (côté menant) | Inercia J1 (lado motriz) | Inerzia J1 (lato motore)",
      "gcm2", 4, 2),
    N("J2", "Trägheitsmoment J2 (getriebene Seite) | Inertia J2 (driven side)"
            " | Inertie J2 (côté mené) | Inercia J2 (lado conducido) | Inerzia J2 (lato condotto)",
      "gcm2", 4, 10),
    N("J", "Trägheitsmoment J der drehenden Teile | Inertia J of the rotating parts"
           " | Inertie J des pièces tournantes | Inercia J de las piezas giratorias"
           " | Inerzia J delle parti rotanti", "gcm2", 4, 5),
    N("d1", "Durchmesser d1 (antreibende Scheibe) | Diameter d1 (driving pulley)"
            " | Diamètre d1 (poulie menante) | Diámetro d1 (polea motriz)"
            " | Diametro d1 (puleggia motrice)", "mm", 4, 20),
    N("d2", "Durchmesser d2 (zweite Scheibe) | Diameter d2 (second pulley)"
            " | Diamètre d2 (seconde poulie) | Diámetro d2 (segunda polea)"
            " | Diametro d2 (seconda puleggia)", "mm", 4, 40),
    N("mBelt1", "Masse des Riemens | Belt mass | Masse de la courroie | Masa de la correa"
                " | Massa della cinghia", "g", 4, 20),
    N("mBelt2", "Masse des Bandes | Belt mass | Masse de la bande | Masa de la cinta"
                " | Massa del nastro", "kg", 4, 0.2),
    N("e", "Exzentrizität e | Eccentricity e | Excentricité e | Excentricidad e | Eccentricità e",
      "mm", 4, 5),
    N("pScrew", "Steigung der Spindel | Screw lead | Pas de la vis | Paso del husillo"
                " | Passo della vite", "mm", 4, 2),
    N("d", "Trommeldurchmesser | Drum diameter | Diamètre du tambour | Diámetro del tambor"
           " | Diametro del tamburo", "mm", 4, 20),
    N("pRack", "Zahnteilung | Tooth pitch | Pas des dents | Paso de los dientes | Passo dei denti",
      "mm", 4, 3.1416),
    P("z", "Zähnezahl des Ritzels | Number of pinion teeth | Nombre de dents du pignon"
           " | Número de dientes del piñón | Numero di denti del pignone", 0, 20),
    N("mStange", "Masse der Zahnstange | Rack mass | Masse de la crémaillère | Masa de la cremallera"
                 " | Massa della cremagliera", "kg", 4, 0.5),

    # --- chain totals --------------------------------------------------------------------
    N("iGesDrive", "Gesamtübersetzung | Total ratio | Rapport total | Relación total"
                   " | Rapporto totale", "ratio", 4, 1),
    N("etaGesDrive", "Gesamtwirkungsgrad | Total efficiency | Rendement total | Rendimiento total"
                     " | Rendimento totale", "pct", 3, 100),
]
