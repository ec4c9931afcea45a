"""Mass and inertia calculator: shape kinds, shape fields, totals and the materials.

Materials: the density list walks the attribute keys from "rhoZrO" downwards (in
descending byte order) while they begin with "rho". Every material key therefore
begins with "rho" followed by an upper-case letter and sorts at or below "rhoZrO";
the generator checks this. Each default is the density in kg/m³ (the SI unit, and
the unit the row is shown in), so the value is the same however it is read."""
from rowdef import T, N, B, P

MATERIALS = [
    # key, captions, density in kg/m³
    ("rhoZrO", "Zirkonoxid (ZrO2) | Zirconia (ZrO2) | Zircone (ZrO2) | Circona (ZrO2) | Zirconia (ZrO2)", 6050),
    ("rhoSteel", "Stahl | Steel | Acier | Acero | Acciaio", 7850),
    ("rhoStainless", "Edelstahl (rostfrei) | Stainless steel | Acier inoxydable | Acero inoxidable"
                     " | Acciaio inossidabile", 7900),
    ("rhoCastIron", "Gusseisen | Cast iron | Fonte | Fundición | Ghisa", 7200),
    ("rhoAlu", "Aluminium | Aluminium | Aluminium | Aluminio | Alluminio", 2700),
    ("rhoBrass", "Messing | Brass | Laiton | Latón | Ottone", 8500),
    ("rhoBronze", "Bronze | Bronze | Bronze | Bronce | Bronzo", 8800),
    ("rhoCopper", "Kupfer | Copper | Cuivre | Cobre | Rame", 8960),
    ("rhoTitan", "Titan | Titanium | Titane | Titanio | Titanio", 4500),
    ("rhoMagnesium", "Magnesium | Magnesium | Magnésium | Magnesio | Magnesio", 1740),
    ("rhoLead", "Blei | Lead | Plomb | Plomo | Piombo", 11340),
    ("rhoTungsten", "Wolfram | Tungsten | Tungstène | Wolframio | Tungsteno", 19300),
    ("rhoAlOx", "Aluminiumoxid-Keramik | Alumina ceramic | Céramique d'alumine | Cerámica de alúmina"
                " | Ceramica di allumina", 3900),
    ("rhoGlass", "Glas | Glass | Verre | Vidrio | Vetro", 2500),
    ("rhoPOM", "POM (Polyacetal) | POM (acetal) | POM (polyacétal) | POM (poliacetal) | POM (poliacetale)", 1410),
    ("rhoPA", "PA 6 (Polyamid) | PA 6 (nylon) | PA 6 (polyamide) | PA 6 (poliamida) | PA 6 (poliammide)", 1140),
    ("rhoPE", "PE-HD (Polyethylen) | HDPE (polyethylene) | PEHD (polyéthylène) | PEAD (polietileno)"
              " | HDPE (polietilene)", 950),
    ("rhoPTFE", "PTFE | PTFE | PTFE | PTFE | PTFE", 2200),
    ("rhoPVC", "PVC hart | Rigid PVC | PVC rigide | PVC rígido | PVC rigido", 1400),
    ("rhoPMMA", "PMMA (Acrylglas) | PMMA (acrylic glass) | PMMA (verre acrylique) | PMMA (vidrio acrílico)"
                " | PMMA (vetro acrilico)", 1190),
    ("rhoABS", "ABS | ABS | ABS | ABS | ABS", 1050),
    ("rhoPC", "PC (Polycarbonat) | PC (polycarbonate) | PC (polycarbonate) | PC (policarbonato)"
              " | PC (policarbonato)", 1200),
    ("rhoPEEK", "PEEK | PEEK | PEEK | PEEK | PEEK", 1320),
    ("rhoRubber", "Gummi | Rubber | Caoutchouc | Caucho | Gomma", 1100),
    ("rhoWood", "Holz (Buche) | Wood (beech) | Bois (hêtre) | Madera (haya) | Legno (faggio)", 700),
    ("rhoWater", "Wasser | Water | Eau | Agua | Acqua", 1000),
]

ROWS = [
    T("idMassCalc", "Massen- und Trägheitsrechner | Mass and inertia calculator"
                    " | Calculateur de masse et d'inertie | Calculadora de masa e inercia"
                    " | Calcolatore di massa e inerzia"),
    N("TRJGes", "Gesamtes Trägheitsmoment | Total moment of inertia | Moment d'inertie total"
                " | Momento de inercia total | Momento d'inerzia totale", "gcm2", 4, 0),
    N("TRmGes", "Gesamtmasse | Total mass | Masse totale | Masa total | Massa totale", "g", 4, 0),

    # --- shape kinds ----------------------------------------------------------------------
    T("idCylinder", "Zylinder | Cylinder | Cylindre | Cilindro | Cilindro"),
    T("idHollowCylinder", "Hohlzylinder | Hollow cylinder | Cylindre creux | Cilindro hueco"
                          " | Cilindro cavo"),
    T("idCylinderAcross", "Zylinder quer zur Achse | Cylinder across the axis"
                          " | Cylindre perpendiculaire à l'axe | Cilindro transversal al eje"
                          " | Cilindro trasversale all'asse"),
    T("idCuboid", "Quader | Cuboid | Parallélépipède | Paralelepípedo | Parallelepipedo"),
    T("idSphere", "Kugel | Sphere | Sphère | Esfera | Sfera"),
    T("idHemisphere", "Halbkugel | Hemisphere | Demi-sphère | Semiesfera | Semisfera"),
    T("idTorus", "Torus (Ring) | Torus (ring) | Tore (anneau) | Toro (anillo) | Toro (anello)"),
    T("idCone", "Kegelstumpf | Truncated cone | Tronc de cône | Tronco de cono | Tronco di cono"),
    T("idPyramid", "Pyramide | Pyramid | Pyramide | Pirámide | Piramide"),
    T("idArbitraryShape", "Beliebiger Körper | Arbitrary body | Corps quelconque | Cuerpo cualquiera"
                          " | Corpo qualsiasi"),

    # --- shape fields -------------------------------------------------------------------
    B("rbtAdd", "zufügen | add | ajouter | añadir | aggiungere", True),
    B("rbtSub", "wegschneiden | cut away | enlever | quitar | togliere", False),
    N("TRJk", "Trägheitsmoment | Moment of inertia | Moment d'inertie | Momento de inercia"
              " | Momento d'inerzia", "gcm2", 4, 0),
    N("TRmk", "Masse | Mass | Masse | Masa | Massa", "g", 4, 0),
    N("TRrho", "Dichte | Density | Masse volumique | Densidad | Densità", "g/cm3", 4, 7.85),
    N("TRa", "Abstand a zur Drehachse | Distance a from the axis | Distance a à l'axe"
             " | Distancia a al eje | Distanza a dall'asse", "mm", 4, 0),
    P("TRMat", "Werkstoff | Material | Matériau | Material | Materiale", 0, 0),
    N("TRl", "Länge l | Length l | Longueur l | Longitud l | Lunghezza l", "mm", 4, 20),
    N("TRd", "Durchmesser d | Diameter d | Diamètre d | Diámetro d | Diametro d", "mm", 4, 20),
    N("TRdi", "Innendurchmesser di | Inner diameter di | Diamètre intérieur di"
              " | Diámetro interior di | Diametro interno di", "mm", 4, 10),
    N("TRd1", "Durchmesser d1 | Diameter d1 | Diamètre d1 | Diámetro d1 | Diametro d1", "mm", 4, 40),
    N("TRd2", "Durchmesser d2 | Diameter d2 | Diamètre d2 | Diámetro d2 | Diametro d2", "mm", 4, 10),
    N("TRb", "Breite b | Width b | Largeur b | Anchura b | Larghezza b", "mm", 4, 20),
    N("TRh", "Höhe h | Height h | Hauteur h | Altura h | Altezza h", "mm", 4, 20),
    N("TRm", "Masse m | Mass m | Masse m | Masa m | Massa m", "g", 4, 10),
    N("TRJ", "Eigenträgheitsmoment J | Moment of inertia J of the body | Moment d'inertie propre J"
             " | Momento de inercia propio J | Momento d'inerzia proprio J", "gcm2", 4, 1),
] + [
    N(key, captions, "kg/m3", 4, density) for key, captions, density in MATERIALS
]
