#pragma once
// The one table of received messages: each type code with the report class
// that parses the message and the dispatcher's routine that stores it. The
// report factory and the dispatcher both expand this table; a code outside
// it (7 and above 17) is parsed and stored as an unrecognised message.
//
//     X(name, code, report class, storing routine of MessageDispatcher)
#define TAVRIN_MESSAGE_TABLE(X)                                                                                        \
    X(MT_KALVO_CONFIG, 0, CKalvoConfigReport, UpdateConfigHandler)   /* unit configuration report (text) */            \
    X(MT_INSTALL, 1, CInstallerCommandReport, InstallNewUnitHandler) /* install request of an installer */             \
    X(MT_REPLACE, 2, CInstallerCommandReport, ReplaceUnitHandler)    /* replace request of an installer */             \
    X(MT_DELETE, 3, CInstallerCommandReport, DeleteUnitHandler)      /* delete request of an installer */              \
    X(MT_KALVO_REPORT, 4, CKalvoReport, AddReportHandler)            /* unit data report (PDU) */                      \
    X(MT_HISTOGRAM_RH, 5, CHistogramReport, AddHistogramHandler)     /* noise histogram stored as "RH" (PDU) */        \
    X(MT_HISTOGRAM_LH, 6, CHistogramReport, AddHistogramHandler)     /* noise histogram stored as "LH" (PDU) */        \
    X(MT_UNRECOGNISED, 7, CUnrecognisedReport, UnrecognisedMessageHandler)                                             \
    X(MT_STATUS_REQUEST, 8, CStatusRequestReport, TavrinStatusHandler) /* "TAVR:STATUS" */                             \
    X(MT_SYNCTIME, 9, CKalvoCommandReport, SyncTimeHandler)            /* synchronise-time message of a unit */        \
    X(MT_LOCK, 10, CKalvoCommandReport, KalvoLockCommandHandler)       /* lock message of a unit */                    \
    X(MT_FREE, 11, CKalvoCommandReport, KalvoFreeCommandHandler)       /* free message of a unit */                    \
    X(MT_SENDRA_REPORT, 12, CSendraReport, AddNetReportHandler)        /* repeater data report ("SDRA:") */            \
    X(MT_GNET_REPORT, 13, CGnetReport, AddGnetReportHandler)                                                           \
    X(MT_REPEATER_CONFIG, 14, CSmsRepeaterConfigReport, AddSmsConfigReportHandler) /* configuration reply ("KSR") */   \
    X(MT_REPEATER_LEVELS, 15, CSmsRepeaterENGLevelInfoReport, AddSmsLevelReportHandler) /* levels reply ("VBAT=") */   \
    X(MT_REPEATER_VERSION, 16, CSmsRepeaterENGVersionInfoReport, AddSmsFWVersionReportHandler) /* ("VER.") */          \
    X(MT_REPEATER_CONFIG_OLD, 17, CSmsRepeaterConfigPreVer212Report,                                                   \
      AddSmsRepeaterConfigPreVer212ReportHandler) /* configuration reply of firmware older than 2.12 ("ECU=") */

enum MessageType : int {
#define TAVRIN_MESSAGE_TYPE(name, code, reportClass, handler) name = code,
    TAVRIN_MESSAGE_TABLE(TAVRIN_MESSAGE_TYPE)
#undef TAVRIN_MESSAGE_TYPE
};
