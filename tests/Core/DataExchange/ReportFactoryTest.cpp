/*
 * Checks that CreateReport maps each numeric type code to its report class and stamps that same
 * code on the result, and that default-constructed reports start out empty. The first test is
 * driven by a table of Is<> predicates indexed by code, so the table's order must match codes 0 to
 * 17 exactly.
 */
#include "Core/DataExchange/GnetReport.h"
#include "Core/DataExchange/HistogramReport.h"
#include "Core/DataExchange/InstallerCommandReport.h"
#include "Core/DataExchange/KalvoCommandReport.h"
#include "Core/DataExchange/KalvoConfigReport.h"
#include "Core/DataExchange/KalvoReport.h"
#include "Core/DataExchange/MessageType.h"
#include "Core/DataExchange/ReportFactory.h"
#include "Core/DataExchange/SendraReport.h"
#include "Core/DataExchange/SmsRepeaterConfigPreVer212Report.h"
#include "Core/DataExchange/SmsRepeaterConfigReport.h"
#include "Core/DataExchange/SmsRepeaterENGLevelInfoReport.h"
#include "Core/DataExchange/SmsRepeaterENGVersionInfoReport.h"
#include "Core/DataExchange/StatusRequestReport.h"
#include "Core/DataExchange/UnrecognisedReport.h"

#include "ParsingFixture.h"
#include "ReceivedSmsBuilders.h"

#include <functional>
#include <memory>

namespace {

class ReportFactoryTest : public ParsingTest
{
};

// Is<Report> tells whether a message's dynamic type is Report or derives from it. A null pointer
// also gives false, because dynamic_cast of null yields null.
template <class Report>
bool Is(const CSmsMessage* report)
{
    return dynamic_cast<const Report*>(report) != nullptr;
}

TEST_F(ReportFactoryTest, MakesTheClassOfEachTypeCode)
{
    // Entry i is the expected class for code i. Codes 1-3 share the installer command class, 5-6
    // the histogram class and 9-11 the Kalvo command class, while 7 falls to the unrecognised
    // class.
    const std::function<bool(const CSmsMessage*)> classes[] = {
        Is<CKalvoConfigReport>, Is<CInstallerCommandReport>, Is<CInstallerCommandReport>,
        Is<CInstallerCommandReport>, Is<CKalvoReport>, Is<CHistogramReport>, Is<CHistogramReport>,
        Is<CUnrecognisedReport>, Is<CStatusRequestReport>, Is<CKalvoCommandReport>, Is<CKalvoCommandReport>,
        Is<CKalvoCommandReport>, Is<CSendraReport>, Is<CGnetReport>, Is<CSmsRepeaterConfigReport>,
        Is<CSmsRepeaterENGLevelInfoReport>, Is<CSmsRepeaterENGVersionInfoReport>,
        Is<CSmsRepeaterConfigPreVer212Report>,
    };
    std::unique_ptr<CSmsMessage> report;
    for (int code = 0; code < 18; ++code) {
        SCOPED_TRACE(code);
        // ASSERT ends the test if creation failed, so a null report is never checked or
        // dereferenced below.
        ASSERT_TRUE(CreateReport(code, report));
        EXPECT_TRUE(classes[code](report.get()));
        EXPECT_EQ(report->GetType(), code);
    }
    // Codes outside 0-17 are unrecognised messages that keep their code.
    for (const int code : {18, 99, -1}) {
        ASSERT_TRUE(CreateReport(code, report));
        EXPECT_TRUE(Is<CUnrecognisedReport>(report.get()));
        EXPECT_EQ(report->GetType(), code);
    }
}

TEST_F(ReportFactoryTest, NewReportsAreEmptyOfTypeSeven)
{
    const CGnetReport gnet;
    const CKalvoReport kalvo;
    for (const CSmsMessage* report : {static_cast<const CSmsMessage*>(&gnet), static_cast<const CSmsMessage*>(&kalvo)}) {
        // Both default to 7, which the factory table above maps to the unrecognised class, with
        // every text field empty and a default timestamp.
        EXPECT_EQ(report->GetType(), 7);
        EXPECT_TRUE(report->GetLoggerSerial().isEmpty());
        EXPECT_TRUE(report->GetSerial().isEmpty());
        EXPECT_TRUE(report->GetSender().isEmpty());
        EXPECT_TRUE(report->GetRawText().isEmpty());
        EXPECT_EQ(report->GetTimeStamp(), SmsTimeStamp());
    }
}

} // namespace
