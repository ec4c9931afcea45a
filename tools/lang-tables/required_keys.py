"""Every attribute key that the program creates a field, caption or message from,
grouped by the component or window that uses it. The generator fails when one of
them has no row, so a key cannot get lost when the tables are edited.

Component names count too: a component's name is a text field, and a name that the
table lacks would turn into "NIL" and could no longer be found by name."""

LANGUAGES = ["DT", "ENG", "FRA", "ESP", "ITA"]

PROGRAM = [
    "idMain", "idBusyStart", "idBusySel", "idBusyCmp",
    "idAbstractComponent", "idElecContainer", "idMechContainer", "idMiscContainer",
    "idDriveList", "idMotionListRota", "idMotionListTrans",
    "idShapeList", "idShapeListLoadRota", "idShapeListLoadTrans",
    "idShapeListDriveJ10", "idShapeListDriveJ20", "idShapeListDriveM0",
    "idShapeListDriveJ11", "idShapeListDriveJ21", "idShapeListDriveM1",
    "idShapeListDriveJ12", "idShapeListDriveJ22", "idShapeListDriveM2",
    "NIL", "dummy",
]

DIALOG_BASE = ["idBasis", "cmdOK", "cmdCancel", "cmdHelp", "cmdDetail", "cmdNormal"]

MESSAGES = (["idMessage", "idError", "cmdYes", "cmdNo"]
            + [f"msg{i}" for i in range(23)]
            + [f"updateMsg{i}" for i in range(10)])

MAIN_COMPONENT = [
    "idLoadLbl", "idSupplyLbl", "idDriveLbl", "idGearLbl", "idMotorLbl", "idSensorLbl",
    "idBrakeLbl", "idSVXLbl", "idFilter", "idCmdSel", "idCmdData", "idCmdComp",
    "idFilterReset", "idFilterOptima", "idSelTitel", "idDataTitel", "idCompTitel",
    "idMnuData", "idMnuSensorData", "idMnuFilter", "idSaveFile", "cmdNewHint", "cmdLoadHint",
    "cmdSaveHint", "cmdCalcHint", "cmdHelpHint", "idMnuDiaSize", "idMnuHelp",
]

CATALOG_CAPTIONS = [
    "idStd", "idSonder", "idLager", "idPos", "idTorque", "idSpeed", "idFlat", "cbxDCTacho",
    "cbxResolver", "cbxEncoder", "idNoBrushes", "idTRUE", "idFALSE", "cbxEB", "cbxGB",
]

MOTION = [
    "idConst", "idAccl", "idReta", "idTrap", "idTrap3", "idTri", "idOnOff",
    "t", "ta", "tb", "tc", "ton", "toff",
    "wLstart", "wLend", "wLmax", "aLstart", "aLend", "JL", "MR", "Mfest",
    "wLon", "wLoff", "MRon", "MRoff",
    "vLstart", "vLend", "vLmax", "sLstart", "sLend", "mL", "FR", "Ffest",
    "vLon", "vLoff", "FRon", "FRoff",
]

LOADS = [
    "idLoadRota", "idLoadTrans", "OpMode", "PosMode", "cmdCyclic", "cmdCont",
    "idMotionProfile", "rbtnSpeed", "rbtnPosition",
    "wLmax", "MLrms", "MLmax", "tLmax", "vLmax", "FLrms", "FLmax",
    "arrDt", "arrDw", "arrwLmax", "arrJL", "arrMLconst", "arrMLmax",
    "arrDv", "arrvLmax", "arrmL", "arrFLconst", "arrFLmax",
]

DRIVES = [
    "idDrive", "idGearDrive", "idBeltDrive", "idEccDrive", "idConvDrive", "idSpinDrive",
    "idCraneDrive", "idRackDrive",
    "iGear", "etaDrive", "J1", "J2", "d1", "d2", "mBelt1", "mBelt2", "e", "J", "pScrew",
    "d", "pRack", "z", "mStange", "iGesDrive", "etaGesDrive",
]

SHAPES = [
    "idMassCalc", "TRJGes", "TRmGes",
    "idHollowCylinder", "idCylinder", "idCylinderAcross", "idSphere", "idHemisphere",
    "idTorus", "idCone", "idCuboid", "idPyramid", "idArbitraryShape",
    "rbtAdd", "rbtSub", "TRmk", "TRJk", "TRrho", "TRa", "TRMat",
    "TRl", "TRd", "TRdi", "TRd1", "TRd2", "TRb", "TRh", "TRm", "TRJ",
    "rhoZrO", "rhoSteel",
]

SUPPLY_AND_READINGS = [
    "idSupply", "Vpsmax", "Ipscont", "Ipsmax", "tpsmax", "Vpsmin",
    "idElReading", "Vccmax", "Icccont", "Iccmax", "tccmax",
    "idMeReading",
]

GEAR_AND_MOTOR_CRITERIA = [
    "idGear", "cbxNoGear", "cbxSGear", "cbxPGear", "cbxMiscGear", "cbxMetGear",
    "cbxPlaGear", "cbxCerGear", "ratioNGear", "ratioMGear", "ratioTGear",
    "idMotor", "Tamb", "cbxTX", "cbxQline", "cbxTXline", "cbxZOK", "cbxEC", "cbxECline",
    "cbxECflach", "cbxECheavyline", "cbxGB", "cbxEB", "cbxNoSens", "cbxHallSens", "cbxSinus",
    "idMotorNr", "cbxBuildingSet", "idAvailableTitle", "idMotorNameTitle", "idMotorNrTitle",
    "idBrushesTitle", "idAxleEndsTitle", "idHallSensorsTitle", "idNominalPowerTitle",
    "idDiameterTitle", "idLengthTitle", "idDCKom", "idECKom", "idMotorData", "idMotorPrg",
]

SENSOR_BRAKE_CONTROLLER_CRITERIA = [
    "idSensor", "cbxNoSensor", "cbxEncoder", "cbxDCTacho", "cbxResolver",
    "rbtImpX", "rbtImp12", "rbtImp100", "rbtImp500",
    "rbtAllVar", "rbtLD", "rbtIC", "rbtLDandIC", "idEncAttr",
    "idBrake", "cbxUseBrk",
    "idSVX", "cbxPos", "cbxn", "cbxM", "cbx1Q", "cbx4Q",
]

RESULT_COMPONENT = [
    "idResult", "idGearNameTitle", "idGearItemNrTitle", "idReductionTitle",
    "idMotorNameTitle", "idMotorNrTitle", "idMotorOldItemNrTitle", "idBrushesTitle",
    "idAxleEndsTitle", "idUsageRateTitle", "idQualityRateTitle", "idImaxTitle", "idUmaxTitle",
    "idDiameterTitle", "idLengthTitle", "idAvailableTitle", "idControlItemNrTitle",
    "idControlNameTitle", "idControlTypeTitle", "idScaleM", "idScaleN", "idScaleF", "idScaleV",
    "cbxLimitScaleMot", "cbxLimitOpPoints", "cbxLimitMcontmot", "cbxLimitIcccont",
    "cbxLimitIccmax", "cbxLimitVccmax", "cbxLimitMcontgear", "cbxLimitMmaxgear",
    "cbxLimitNmaxgear", "cbxViewDrive",
]

COMPARISON = [
    "idMotorCompare", "idMotorDes", "Unenn", "n0", "dndM", "Mcont", "idGearDes", "iGear",
    "etaGear", "McontGear", "ratioTol", "nNenn", "Mnenn", "cbxMH", "RdndM", "Rkn", "RMcont",
    "MH", "IA", "kM", "idGradPoint", "cmdCalcDNDMHint", "cmdSaveMotorHint", "cmdLoadMotorHint",
    "cmdDeleteMotorHint", "cmdClearMotorHint", "cmdSaveGearHint", "cmdLoadGearHint",
    "cmdDeleteGearHint", "cmdClearGearHint",
]

DATA_SHEET = [
    "idData", "TambTU", "idGearLbl", "idMotorLbl", "idSVXLbl",
    # application values
    "Umot", "n0Ua", "MHUa", "v0Ua", "FHUa", "IAUa", "Imax", "idUsageRate", "idDiameter",
    "idLength", "Tw", "Tg", "Umotlast",
    # motor
    "Ptyp", "Unenn", "n0", "MH", "dndM", "I0", "IA", "Rmot", "Rpp", "nmax", "Icont", "Mcont",
    "nref", "P2max", "etamax", "kM", "kn", "TauMech", "Jrot", "Lmot", "Lpp", "Rth1", "Rth2",
    "TauWickl", "TauStat", "Trotmax", "weight", "Tenv",
    "UmotTU", "n0TU", "McontTU", "IcontTU", "MHTU", "IATU",
    "idAxleEnd", "idAxleEnds", "idBallBearing", "idSinterBearing", "idBallBearingPre",
    # gearhead
    "iGear", "iAbsGear", "etaGear", "McontGear", "MmaxGear", "nmaxGear", "JGear", "StagesGear",
    # controller
    "nControl", "MControl", "PosControl", "Vccmaxsvx", "Vccmin", "Icccont", "Iccmax", "DUsvx",
    "DUsvxRel",
    # sensors
    "idSensorNameTitle", "idSensorNrTitle", "NEnc", "Chan", "LD", "NEncMax", "idBrakeLbl",
    # supply, drive
    "Vpsmin", "Vpsmax", "Ipscont", "Ipsmax", "tpsmax", "iGesDrive", "etaGesDrive",
    # pages, titles, identification
    "idSheetResult", "idSheetInputs", "idSheetMotor", "idSheetGear", "idSheetSensor",
    "idTitelVantoDrive", "idTitelApplDrive", "idTitelLoadInput", "idTitelCompInput",
    "idTitelSupplyInput", "idTitelDriveInput", "idTitelMotorData", "idTitelMotorDataMin",
    "idTitelMotorDataNorm", "idTitelMotorDataMax", "idTitelMotorDataTemp", "idTitelMotorOrder",
    "idTitelGearData", "idTitelGearOrder", "idTitelSVXData", "idTitelSVXOrder",
    "idTitelSensorData", "idMotorTyp", "idMotorNr", "idGearTyp", "idGearItemNrTitle",
    "idControlTypeTitle", "idControlItemNrTitle",
    # diagram
    "cbxLimitScaleMot", "cbxLimitOpPoints", "cbxLimitRefMotor", "cbxLimitMcontmot",
    "cbxLimitIcccont", "cbxLimitIccmax", "cbxLimitVccmax", "cbxLimitP2", "cbxLimitEta",
    "cbxLimitTw", "cbxLimitMcontgear", "cbxLimitMmaxgear", "cbxLimitNmaxgear", "cbxViewDrive",
    "idScaleM", "idScaleN", "idScaleF", "idScaleV", "idScaleP2", "idScaleEta", "idScaleTw",
    "idMnuDia", "idSaveDia",
    # buttons
    "cmdPrint",
]

# The data sheet's motor rows: each needs X + "_min" and X + "_max".
DATA_SHEET_BOUNDED = [
    "Unenn", "n0", "I0", "nref", "Mcont", "Icont", "MH", "IA", "etamax", "Rpp", "Rmot", "Lpp",
    "Lmot", "kM", "kn", "dndM", "TauMech", "Jrot", "Rth2", "Rth1", "TauWickl", "TauStat",
    "Tenv", "Trotmax", "nmax", "weight",
    "TambTU", "UmotTU", "n0TU", "McontTU", "IcontTU", "MHTU", "IATU",
]

ALL = sorted(set(
    LANGUAGES + PROGRAM + DIALOG_BASE + MESSAGES + MAIN_COMPONENT + CATALOG_CAPTIONS
    + MOTION + LOADS + DRIVES + SHAPES + SUPPLY_AND_READINGS + GEAR_AND_MOTOR_CRITERIA
    + SENSOR_BRAKE_CONTROLLER_CRITERIA + RESULT_COMPONENT + COMPARISON + DATA_SHEET
    + [k + s for k in DATA_SHEET_BOUNDED for s in ("_min", "_max")]
))
