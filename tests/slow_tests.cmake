# The tests that take longest, with their seconds in the sanitizer tree on a busy machine, as
# their CTest cost: a parallel run starts them first, so that none of them is left running alone
# at the end. CTest keeps its own timings (Testing/Temporary/CTestCostData.txt) once a tree has
# run its tests, and they take over from these; a fresh tree has only these. A name that is no
# longer a test is passed over. To list them again from a tree that ran its tests:
#   awk 'NF == 3 && $3 >= 3 { printf "%d %s\n", $3 + 0.5, $1 }' build/asan/Testing/Temporary/CTestCostData.txt | sort -rn
set_tests_properties(
  Layout.CutScenesShowEverySpeakerInTheWindowWithThePointerOverHim
  PROPERTIES COST 15)
set_tests_properties(
  FairRide.NoCarInTheHerosLaneAtTheStartAndNoFallRightAfterAReSeat
  PROPERTIES COST 9)
set_tests_properties(
  AppRun.AStatWinsOverTheSavedProgressAndIsNotSaved
  PROPERTIES COST 8)
set_tests_properties(
  EnemyAttack.HardnessLevelsPickTheirEntryAndAnEmptyListKeepsWhatWasThere
  Layout.TheBottleShootersFinishHoldsInEveryLanguageAtEveryUsualSize
  PROPERTIES COST 7)
set_tests_properties(
  AppRun.DevNoTrafficKeepsEveryCarOffTheRoad
  KingBoss.TheLeapStartsOnlyInsideItsPhaseWindowsAtTheFightingDistance
  PROPERTIES COST 6)
set_tests_properties(
  CombatWin.NoConditionsWinAnAliveConditionLosesAndOnlyAWinResetsTheRoadAndRequests
  HeroAttack.OnlyTheKindsTwoTestPointsJudgeTheRoadAhead
  Layout.EveryScreenGroupHoldsAtEveryUsualSize
  PlaceMenu.OffersItsEventsInTheFixedOrder
  TaskSlots.ATaskThatActsOnItsOwnSlotInsideItsOwnCallOutlivesTheCall
  PROPERTIES COST 5)
set_tests_properties(
  AimIndicator.TheManualsMessageStopsTimeOnceATargetIsAimedUntilAPressAfterTwoSeconds
  AppFirstScreens.DeveloperSwitchesReachAGameSceneLoadedFromTheFirstScreens
  AppStoryDump.TheDumpShowsEveryEventsCursorAndTheCurrentEvent
  CheckLose.TheConditionDecidesBetweenMovingOnAndTheLoss
  ControlGuide.AModeShownFromOffGrowsInFromNearlyNothingWithItsGlyphs
  CutsceneSteps.ASideSwitchTakesTheInnerOrOuterEndOfItsSide
  EnemyAttack.AMissingOrDeadCombatantOrABikerWithoutABoxLetsTheScriptGoOnAtOnce
  EventLabel.TheCurrentTripsLabelOrTheEventsWithItsCounter
  FinaleHandOver.AMissingCombatantCountsAsInPlaceAndWithoutACombatNothingHappens
  HeroShield.TheCountFollowsThePerkWithFlashesAndTheLossSound
  InterfaceActions.AMessageFollowsNobodyTheHeroOrTheFirstLivingCombatantOfTheName
  Layout.TheLanguageScreenAndTheSplashWithItsConsentPanelHoldAtEveryUsualSize
  RoadItems.ReadinessAsksEveryCombatantWithinOneOfItsPlaceAndALevelRoad
  ShopShowroom.ARaceFromThePlaceMenuOpensThePreRaceShopOnABikeOfTheSpeedLimit
  TaskActions.TheOneStepKindsDoTheirDeedAndMoveOnAtTheNextFrame
  PROPERTIES COST 4)
set_tests_properties(
  EnemyRecordActions.ActOnTheFirstSuitableRecordAtTheirStartAndAlwaysGoOn
  FaderTransitions.EachSwitchesItsScreenInTheFrameAfterFullBlack
  FinaleHandOver.WaitsForThePlaneAndKingBehindAFastAirborneBikeThenGivesItToTheScript
  FinishLines.TheLineSetOfAnOpeningMergesByTypeAndLabelAndOrdersGoldHeroismTheRest
  HeroAttack.CombatantsMustStandWithinOneOfTheirPlacesEndsIncluded
  InterfaceActions.HidingTakesTheNamedWindowOnlyAndSparesAnImportantOneWhenAsked
  ItemWheel.AReloadWithoutIndexStartsAtTheCurrentModelOrAtTheFirstItem
  KingBoss.AStampKnocksOffAHeroWhoLingersInFrontForOverASecond
  RiderControlActions.TheBikeFlagsReachTheHeroOrTheFirstLivingRiderOfTheNameOnly
  RoadItems.ALineWaitsForACombatantToSettleAndPutsEachBoxOnItsOwnLane
  ShopBuyItem.PaysGrantsAndSavesOnceOrRemembersTheShortfall
  SpecialPlace.TheApproachWaitsForARidingLivingHeroAndAShownGroup
  WaitEnePosfit.ACombatantOutOfItsPlaceKeepsItWaiting
  PROPERTIES COST 3)
