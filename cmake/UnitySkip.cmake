# Units compiled on their own in the unity build (see cmake/Veltrix.cmake),
# one path from the top a line.

# The fuzz projects link the suite's archives and take from them only the
# objects they need: units they compile again with their own instrumentation,
# and units that need a system library they do not link (the X client of
# ProcessWindow), stay objects of their own there, so that no batch brings
# them in with a neighbour.
set(VELTRIX_UNITY_FUZZED
  common/DragFormats.cpp
  platform/win/ProcessWindow.cpp
  veltrix/connections/XmtDrop.cpp
  veltrix/connections/XmtListFile.cpp
  veltrix/connections/XmtMessages.cpp
  veltrix/trace/AscImport.cpp
  veltrix/trace/LogEntry.cpp
  veltrix/trace/TraceFileFormat.cpp
  veltrix/trace/TraceFileFormatWrite.cpp
)
# Each of these clashes with another unit of its target inside one batch:
# a name of its anonymous namespace (or a static one) that the other defines
# too, or a header of the same type name as another's. Renaming the clashing
# name lets a unit join again (the units of localized texts name their
# tables after themselves; the main program's TTextFileEncoding and
# TOwnedPropertyRow no longer share names with common/ and packages/).
set(VELTRIX_UNITY_SKIP
  addins/dbc/core/tests/ConvertTest.cpp
  addins/dbc/core/tests/WriterTest.cpp
  addins/gaugepanel/controls/ComponentTextDump.cpp
  addins/gaugepanel/controls/RoundMeter.cpp
  addins/gaugepanel/controls/Slider.cpp
  addins/gaugepanel/controls/tests/BarSettingsTest.cpp
  addins/gaugepanel/controls/tests/LabelShapeTest.cpp
  addins/gaugepanel/controls/tests/LinearMeterTest.cpp
  addins/gaugepanel/controls/tests/PictureBoxTest.cpp
  addins/gaugepanel/controls/tests/RoundMeterTest.cpp
  addins/gaugepanel/controls/tests/ScaleSettingsTest.cpp
  addins/gaugepanel/controls/tests/TrendTest.cpp
  addins/gaugepanel/controls/tests/ValueEditTest.cpp
  addins/gaugepanel/controls/tests/ValueIndicatorTest.cpp
  addins/gaugepanel/panel/tests/PanelCommandsTest.cpp
  addins/j1939/server/tests/NodeTest.cpp
  addins/plot/chart/tests/PlotChartExportTest.cpp
  addins/plot/model/PlotDefaults.cpp
  addins/plot/props/DlgProps.cpp
  addins/plot/props/tests/PropsPagesTest.cpp
  arxmlimport/ui/tests/ExportsTest.cpp
  bench/symedit/DocumentBench.cpp
  mivosym/SymbolFileChecker.cpp
  packages/dialogs/DlgMacro.cpp
  packages/dialogs/DlgVBSMacros.cpp
  packages/dialogs/tests/CustomizerTest.cpp
  packages/dialogs/tests/LayoutTest.cpp
  packages/toolwindows/LibraryNodeProperties.cpp
  packages/toolwindows/ProjectManagerCommands.cpp
  packages/toolwindows/tests/LibraryBrowserTest.cpp
  packages/toolwindows/tests/ProjectManagerCommandsTest.cpp
  symedit/ui/DlgFileSelect.cpp
  symedit/ui/DlgOptions.cpp
  symedit/ui/dialogs/PropertyCommitChoices.cpp
  symedit/ui/dialogs/tests/J1939IdTest.cpp
  symedit/ui/tests/NavigatorCommandsTest.cpp
  symedit/ui/tests/PreviewFormTest.cpp
  veltrix/app/AddInDocFormat.cpp
  veltrix/app/AddIns.cpp
  veltrix/app/AppProperties.cpp
  veltrix/app/J1939AutoValuesPage.cpp
  veltrix/app/ProgramOptionsPages.cpp
  veltrix/app/tests/AddInDocumentsTest.cpp
  veltrix/app/tests/AppWindowsTest.cpp
  veltrix/app/tests/FirstStartTest.cpp
  veltrix/connections/ConnectionProperties.cpp
  veltrix/connections/ConnectionProtocolJ1939Texts.cpp
  veltrix/connections/Connections.cpp
  veltrix/connections/ConnectionsProperties.cpp
  veltrix/connections/J1939ConnectionProperties.cpp
  veltrix/connections/J1939NameProperties.cpp
  veltrix/connections/MessageFilterProperties.cpp
  veltrix/connections/MessageFilters.cpp
  veltrix/connections/MessageProperties.cpp
  veltrix/connections/ReceiveEventC.cpp
  veltrix/connections/TransmitManager.cpp
  veltrix/connections/XmtTexts.cpp
  veltrix/connections/app/ConnectionsWindowsRegistration.cpp
  veltrix/connections/app/MessageFiltersManager.cpp
  veltrix/connections/tests/MessageFilterTest.cpp
  veltrix/connections/ui/EditMessageTexts.cpp
  veltrix/connections/ui/RcvXmtWindow.cpp
  veltrix/connections/ui/SelectColumnsDialog.cpp
  veltrix/stdmacros/tests/StandardMacroRunTest.cpp
  veltrix/symbols/MultiplexerAuto.cpp
  veltrix/symbols/SignalAuto.cpp
  veltrix/symbols/VariableAuto.cpp
  veltrix/symbols/XmtSendSymbolRows.cpp
  veltrix/symbols/app/SignalsRegistration.cpp
  veltrix/symbols/tests/EndToEndTest.cpp
  veltrix/symbols/tests/LookupTest.cpp
  veltrix/symbols/tests/SymbolsFileTest.cpp
  veltrix/symbols/ui/SignalsExportDialog.cpp
  veltrix/symbols/ui/VariablesTexts.cpp
  veltrix/trace/TraceExportTexts.cpp
  veltrix/trace/TraceLineProperties.cpp
  veltrix/trace/TracerPropertyTexts.cpp
  veltrix/trace/app/TraceExportCommand.cpp
  veltrix/trace/tests/TraceFileLoadTest.cpp
  veltrix/trace/ui/ExportDataDialog.cpp
  veltrix/trace/ui/OverwriteDialog.cpp
  veltrix/trace/ui/TraceExportDialog.cpp
  veltrix/trace/ui/TraceExportDialogTexts.cpp
  veltrix/trace/ui/TraceWindow.cpp
  veltrix/ui/editor/MemoHighlighter.cpp
  veltrix/ui/main/tests/MainFormDocumentsTest.cpp
)

# Source properties belong to the folder whose CMakeLists.txt made the
# target, and a unit may be compiled into targets of several folders: the
# property goes to every folder, set once all of them are read.
function(veltrix_apply_unity_skip)
  set(VELTRIX_UNITY_SKIP_ALL ${VELTRIX_UNITY_FUZZED} ${VELTRIX_UNITY_SKIP})
  set(dirs ${PROJECT_SOURCE_DIR})
  set(all "")
  while(dirs)
    list(POP_FRONT dirs dir)
    list(APPEND all ${dir})
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
  endwhile()
  list(TRANSFORM VELTRIX_UNITY_SKIP_ALL PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE units)
  if(units)
    set_source_files_properties(${units} DIRECTORY ${all} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL veltrix_apply_unity_skip)
