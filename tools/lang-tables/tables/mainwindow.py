"""Main window: the captions of the main component ("idMain" fields), the texts written
into the result tables, the result component's column titles, range filters and
diagram switches."""
from rowdef import T, TU, N, B

ROWS = [
    # --- main component, in field order -------------------------------------------------
    T("idLoadLbl", "Last | Load | Charge | Carga | Carico"),
    T("idSupplyLbl", "Netzteil | Power supply | Alimentation | Alimentación | Alimentatore"),
    T("idDriveLbl", "Übertragung | Transmission | Transmission | Transmisión | Trasmissione"),
    T("idGearLbl", "Getriebe | Gearhead | Réducteur | Reductora | Riduttore"),
    T("idMotorLbl", "Motor | Motor | Moteur | Motor | Motore"),
    T("idSensorLbl", "Sensor | Sensor | Capteur | Sensor | Sensore"),
    T("idBrakeLbl", "Bremse | Brake | Frein | Freno | Freno"),
    T("idSVXLbl", "Regler | Controller | Contrôleur | Controlador | Regolatore"),
    T("idFilter", "Filter | Filter | Filtre | Filtro | Filtro"),
    T("idCmdSel", "Selektion | Selection | Sélection | Selección | Selezione"),
    T("idCmdData", "Lastrechner | Load calculator | Calcul de charge | Calculadora de carga"
                   " | Calcolo del carico"),
    T("idCmdComp", "Vergleich | Comparison | Comparaison | Comparación | Confronto"),
    T("idFilterReset", "Filter zurücksetzen | Reset filters | Réinitialiser les filtres"
                       " | Restablecer filtros | Azzera filtri"),
    T("idFilterOptima", "Optimaler Bereich | Optimal range | Plage optimale | Rango óptimo"
                        " | Campo ottimale"),
    T("idSelTitel", "Antriebsauswahl für eine Anwendung | Drive selection for an application"
                    " | Sélection d'entraînements pour une application"
                    " | Selección de accionamientos para una aplicación"
                    " | Selezione di azionamenti per un'applicazione"),
    T("idDataTitel", "Lastrechner: was ein gewählter Motor antreiben kann"
                     " | Load calculator: what a chosen motor can drive"
                     " | Calcul de charge : ce qu'un moteur choisi peut entraîner"
                     " | Calculadora de carga: lo que puede mover un motor elegido"
                     " | Calcolo del carico: cosa può azionare un motore scelto"),
    T("idCompTitel", "Vergleich mit einem Fremdantrieb | Comparison with a third-party drive"
                     " | Comparaison avec un entraînement tiers"
                     " | Comparación con un accionamiento de terceros"
                     " | Confronto con un azionamento di terzi"),
    T("idMnuData", "Datenblatt zeigen | Show data sheet | Afficher la fiche technique"
                   " | Mostrar hoja de datos | Mostra scheda tecnica"),
    T("idMnuSensorData", "Sensorliste zeigen | Show sensor list | Afficher la liste des capteurs"
                         " | Mostrar lista de sensores | Mostra elenco sensori"),
    T("idMnuFilter", "Filter | Filter | Filtre | Filtro | Filtro"),
    T("idSaveFile", "Projektdateien (*.vanto) | Project files (*.vanto) | Fichiers de projet (*.vanto)"
                    " | Archivos de proyecto (*.vanto) | File di progetto (*.vanto)"),
    T("cmdNewHint", "Neues Projekt | New project | Nouveau projet | Proyecto nuevo | Nuovo progetto"),
    T("cmdLoadHint", "Projekt öffnen | Open project | Ouvrir un projet | Abrir proyecto | Apri progetto"),
    T("cmdSaveHint", "Projekt speichern unter | Save project as | Enregistrer le projet sous"
                     " | Guardar proyecto como | Salva progetto con nome"),
    T("cmdCalcHint", "Massen- und Trägheitsrechner | Mass and inertia calculator"
                     " | Calculateur de masse et d'inertie | Calculadora de masa e inercia"
                     " | Calcolatore di massa e inerzia"),
    T("cmdHelpHint", "Hilfe (rechte Maustaste: Systeminformation)"
                     " | Help (right mouse button: system information)"
                     " | Aide (bouton droit : informations système)"
                     " | Ayuda (botón derecho: información del sistema)"
                     " | Guida (tasto destro: informazioni di sistema)"),
    T("idMnuDiaSize", "Diagrammgröße ändern | Change diagram size | Changer la taille du diagramme"
                      " | Cambiar tamaño del diagrama | Cambia dimensione del diagramma"),
    T("idMnuHelp", "Hilfe | Help | Aide | Ayuda | Guida"),

    # --- texts written into the result tables ------------------------------------------
    # The motor result table holds "Available" in 10 characters and "Brushes" in 20,
    # "HallSensors" in 5: these texts stay within those widths.
    T("idStd", "Standard | standard | standard | estándar | standard"),
    T("idSonder", "Sonderbau | special | spécial | especial | speciale"),
    T("idLager", "ab Lager | in stock | en stock | en stock | a stock"),
    T("idPos", "Position | Position | Position | Posición | Posizione"),
    T("idSpeed", "Drehzahl | Speed | Vitesse | Velocidad | Velocità"),
    T("idTorque", "Drehmoment | Torque | Couple | Par | Coppia"),
    T("idFlat", "flach | flat | plat | plano | piatto"),
    T("idNoBrushes", "bürstenlos | brushless | sans balais | sin escobillas | senza spazzole"),
    T("idTRUE", "ja | yes | oui | sí | sì"),
    T("idFALSE", "nein | no | non | no | no"),

    # --- result component: column titles (a number field adds " [unit]") ---------------
    T("idResult", "Ergebnis | Result | Résultat | Resultado | Risultato"),
    T("idGearNameTitle", "Getriebe | Gearhead | Réducteur | Reductora | Riduttore"),
    T("idGearItemNrTitle", "Getriebe-Nr. | Gearhead no. | N° réducteur | N.º reductora | N. riduttore"),
    N("idReductionTitle", "Untersetzung | Reduction | Réduction | Reducción | Riduzione", "ratio", 4),
    T("idMotorNameTitle", "Motor | Motor | Moteur | Motor | Motore"),
    T("idMotorNrTitle", "Motor-Nr. | Motor no. | N° moteur | N.º motor | N. motore"),
    T("idMotorOldItemNrTitle", "Alte Nr. | Former no. | Ancien n° | N.º anterior | N. precedente"),
    T("idBrushesTitle", "Bürsten | Brushes | Balais | Escobillas | Spazzole"),
    T("idAxleEndsTitle", "Wellenenden | Shaft ends | Bouts d'arbre | Extremos de eje | Estremità albero"),
    N("idUsageRateTitle", "Auslastung | Usage rate | Taux d'utilisation | Grado de utilización"
                          " | Grado di utilizzo", "pct", 3),
    N("idQualityRateTitle", "Übereinstimmung | Match quality | Concordance | Coincidencia"
                            " | Corrispondenza", "pct", 3),
    N("idImaxTitle", "Max. Strom | Max. current | Courant max. | Corriente máx. | Corrente max.", "A", 4),
    N("idUmaxTitle", "Max. Spannung | Max. voltage | Tension max. | Tensión máx. | Tensione max.", "V", 4),
    N("idDiameterTitle", "Durchmesser | Diameter | Diamètre | Diámetro | Diametro", "mm", 4),
    N("idLengthTitle", "Länge | Length | Longueur | Longitud | Lunghezza", "mm", 4),
    T("idAvailableTitle", "Verfügbarkeit | Availability | Disponibilité | Disponibilidad | Disponibilità"),
    T("idControlItemNrTitle", "Regler-Nr. | Controller no. | N° contrôleur | N.º controlador"
                              " | N. regolatore"),
    T("idControlNameTitle", "Regler | Controller | Contrôleur | Controlador | Regolatore"),
    T("idControlTypeTitle", "Regelungsarten | Control modes | Modes de régulation | Modos de control"
                            " | Modi di regolazione"),

    # --- diagram axis titles (the unit family gives the axis unit) -----------------------
    # The torque and force titles: the diagram picks the first or second unit of the
    # family; the others are shown in their initial unit.
    TU("idScaleM", "Drehmoment | Torque | Couple | Par | Coppia", "mNm"),
    TU("idScaleN", "Drehzahl | Speed | Vitesse | Velocidad | Velocità", "rpm"),
    TU("idScaleF", "Kraft | Force | Force | Fuerza | Forza", "N"),
    TU("idScaleV", "Geschwindigkeit | Velocity | Vitesse linéaire | Velocidad lineal | Velocità lineare", "m/s"),
    TU("idScaleP2", "Abgabeleistung | Output power | Puissance utile | Potencia útil | Potenza resa", "W"),
    TU("idScaleEta", "Wirkungsgrad | Efficiency | Rendement | Rendimiento | Rendimento", "pct"),
    TU("idScaleTw", "Wicklungstemperatur | Winding temperature | Température du bobinage"
                    " | Temperatura del bobinado | Temperatura dell'avvolgimento", "degC"),

    # --- diagram switches --------------------------------------------------------------
    B("cbxLimitScaleMot", "Achsen an der Motorwelle | Axes at the motor shaft | Axes à l'arbre moteur"
                          " | Diagrama referido al eje del motor | Assi all'albero motore", False),
    B("cbxLimitOpPoints", "Betriebspunkte | Operating points | Points de fonctionnement"
                          " | Puntos de trabajo | Punti di lavoro", True),
    B("cbxLimitRefMotor", "Betriebspunkte und Fremdmotor | Operating points and third-party motor"
                          " | Points de fonctionnement et moteur tiers"
                          " | Puntos de trabajo y motor de terceros"
                          " | Punti di lavoro e motore di terzi", True),
    B("cbxLimitMcontmot", "Dauerdrehmoment Motor | Motor continuous torque | Couple permanent du moteur"
                          " | Par permanente del motor | Coppia continuativa del motore", True),
    B("cbxLimitIcccont", "Dauerstrom | Continuous current | Courant permanent | Corriente permanente"
                         " | Corrente continuativa", True),
    B("cbxLimitIccmax", "Spitzenstrom | Peak current | Courant de crête | Corriente de pico"
                        " | Corrente di picco", True),
    B("cbxLimitVccmax", "Verfügbare Spannung | Available voltage | Tension disponible"
                        " | Tensión disponible | Tensione disponibile", True),
    B("cbxLimitMcontgear", "Dauerdrehmoment Getriebe | Gearhead continuous torque"
                           " | Couple permanent du réducteur | Par permanente de la reductora"
                           " | Coppia continuativa del riduttore", True),
    B("cbxLimitMmaxgear", "Kurzzeitdrehmoment Getriebe | Gearhead intermittent torque"
                          " | Couple intermittent du réducteur | Par intermitente de la reductora"
                          " | Coppia intermittente del riduttore", True),
    B("cbxLimitNmaxgear", "Eingangsdrehzahl Getriebe | Gearhead input speed"
                          " | Vitesse d'entrée du réducteur | Velocidad de entrada de la reductora"
                          " | Velocità d'ingresso del riduttore", True),
    B("cbxLimitP2", "Abgabeleistung | Output power | Puissance utile | Potencia útil | Potenza resa", False),
    B("cbxLimitEta", "Wirkungsgrad | Efficiency | Rendement | Rendimiento | Rendimento", False),
    B("cbxLimitTw", "Wicklungstemperatur | Winding temperature | Température du bobinage"
                    " | Temperatura del bobinado | Temperatura dell'avvolgimento", False),
    B("cbxViewDrive", "Achsen am Abtrieb | Axes at the drive output | Axes à la sortie"
                      " | Diagrama referido a la salida | Assi all'uscita", True),
]
