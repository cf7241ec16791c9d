#include "veltrix/trace/TraceTexts.h"

#include "common/ZentLanguage.h"
#include "common/ZentLocalizer.h"

namespace {

void addTraceTextsStrings(TzentResourceStrings &s)
{
    s.Add(CanLog_ErrorInLineFmt);
    s.Add(CanLog_ErrorInLineFmt2);
    s.Add(CanLog_FileErrorFmt);
    s.Add(CanLog_InvalidFileFormat);
    s.Add(CanLog_NoColumnsError);
    s.Add(CanLog_MissingDataLengthColumn);
    s.Add(CanLog_InvalidVersion20Columns);
    s.Add(CanLog_LoadErrorFmt);
    s.Add(CanLog_SaveErrorFmt);
    s.Add(CanLog_SaveAbortedFmt);
    s.Add(CanLog_OutOfMemoryFmt);
    s.Add(CanLog_SkippedLinesFmt);
    s.Add(CanLog_SkippedOneLineFmt);
    s.Add(CanLog_LineTooLong);
    s.Add(CanLog_BinaryData);
    s.Add(CanLog_ParseErrorFmt);
    s.Add(CanLog_ParseErrorInvalidCommand);
    s.Add(CanLog_ParseErrorTooFewLineParameters);
    s.Add(CanLog_ParseErrorInvalidNumber);
    s.Add(CanLog_ParseErrorInvalidTimestampFormat);
    s.Add(CanLog_ParseErrorInvalidTimestampValue);
    s.Add(CanLog_ParseErrorUnknownType);
    s.Add(CanLog_ParseErrorInvalidBusValue);
    s.Add(CanLog_ParseErrorBusValueRangeFmt);
    s.Add(CanLog_ParseErrorInvalidIDHexValue);
    s.Add(CanLog_ParseErrorInvalidDataLengthValue);
    s.Add(CanLog_ParseErrorLengthNotPossible);
    s.Add(CanLog_ParseErrorInvalidDataByteValue);
    s.Add(CanLog_ParseErrorDataByteRangeFmt);
    s.Add(CanLog_ParseErrorInvalidDataByteHexValue);
    s.Add(CanLog_AscSkippedFmt);
    s.Add(CanLog_AscSkippedOneFmt);
    s.Add(CanLog_AscSkippedRemoteFmt);
    s.Add(CanLog_AscSkippedFDFmt);
    s.Add(CanLog_AscSkippedErrorFramesFmt);
    s.Add(CanLog_AscSkippedUnreadableFmt);
    s.Add(CanLog_AscUnreadableTime);
    s.Add(CanLog_AscUnreadableIdentifier);
    s.Add(CanLog_AscMissingFields);
    s.Add(CanLog_AscUnreadableLength);
    s.Add(CanLog_AscUnreadableDataByte);
    s.Add(CanLog_HardwarePlugOut);
    s.Add(CanLog_HardwarePlugIn);
    s.Add(CanLog_ParameterChanged);
    s.Add(Tracer_OutOfMemory);
    s.Add(Tracer_TraceBufferFull);
    s.Add(Tracer_CreateFileError);
    s.Add(Tracer_CreateFileErrorFmt);
    s.Add(Tracer_WriteFileErrorFmt);
    s.Add(Tracer_WriterFellBehindFmt);
    s.Add(Tracer_BackupError);
    s.Add(Tracer_OverwriteFile);
    s.Add(Tracer_YesOverwrite);
    s.Add(Tracer_NoStartDynamic);
    s.Add(Tracer_NoStartLinear);
    s.Add(Tracer_NoStartRing);
    s.Add(Tracer_NoStartNew);
    s.Add(Tracer_ProjectHasNoActiveConnections);
    s.Add(Tracer_PlaybackOpenErrorFmt);
    s.Add(Tracer_OperationAbortedFmt);
    s.Add(Tracer_SaveWhileImportingFmt);
    s.Add(Tracer_SaveWhileLoadingFmt);
    s.Add(Tracer_SaveWhileBusyFmt);
}
const TzentResourceStringsRegistration traceTextsRegistration(addTraceTextsStrings);

TzentLocalizer &localizer()
{
    // Never destroyed: its destructor resets texts in the shared table, which static
    // destruction may already have freed.
    static TzentLocalizer *instance = new TzentLocalizer(QStringLiteral("Tracer"));
    return *instance;
}

} // namespace

void TraceTexts::ApplyLanguage(int language) { ZentApplyLanguage(localizer(), language); }
