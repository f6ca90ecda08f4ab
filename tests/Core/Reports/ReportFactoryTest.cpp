/*
 * Checks that CreateReport maps each numeric type code to its report class and stamps the code as
 * the report's type. The classes table is indexed by code, so its order must follow codes 0 to 17,
 * and Is checks the created object's dynamic type. Default-constructed reports are also checked to
 * start empty with type 7.
 */
#include "Core/Reports/GnetReport.h"
#include "Core/Reports/HistogramReport.h"
#include "Core/Reports/InstallerCommandReport.h"
#include "Core/Reports/KalvoCommandReport.h"
#include "Core/Reports/KalvoConfigReport.h"
#include "Core/Reports/KalvoReport.h"
#include "Core/Reports/MessageType.h"
#include "Core/Reports/ReportFactory.h"
#include "Core/Reports/SendraReport.h"
#include "Core/Reports/SmsRepeaterConfigPreVer212Report.h"
#include "Core/Reports/SmsRepeaterConfigReport.h"
#include "Core/Reports/SmsRepeaterENGLevelInfoReport.h"
#include "Core/Reports/SmsRepeaterENGVersionInfoReport.h"
#include "Core/Reports/StatusRequestReport.h"
#include "Core/Reports/UnrecognisedReport.h"

#include "Support/ParsingFixture.h"
#include "Support/ReceivedSmsBuilders.h"

#include <functional>
#include <memory>

namespace {

class ReportFactoryTest : public ParsingTest
{ };

template <class Report>
bool Is(const CSmsMessage* report)
{
    // dynamic_cast on a pointer yields null unless the object is a Report or derives from one, so
    // a subclass also passes.
    return dynamic_cast<const Report*>(report) != nullptr;
}

TEST_F(ReportFactoryTest, MakesTheClassOfEachTypeCode)
{
    // Codes 1 to 3 share CInstallerCommandReport, 5 and 6 share CHistogramReport, and 9 to 11
    // share CKalvoCommandReport; only the stored type code tells them apart.
    const std::function<bool(const CSmsMessage*)> classes[] = {
        Is<CKalvoConfigReport>,
        Is<CInstallerCommandReport>,
        Is<CInstallerCommandReport>,
        Is<CInstallerCommandReport>,
        Is<CKalvoReport>,
        Is<CHistogramReport>,
        Is<CHistogramReport>,
        Is<CUnrecognisedReport>,
        Is<CStatusRequestReport>,
        Is<CKalvoCommandReport>,
        Is<CKalvoCommandReport>,
        Is<CKalvoCommandReport>,
        Is<CSendraReport>,
        Is<CGnetReport>,
        Is<CSmsRepeaterConfigReport>,
        Is<CSmsRepeaterENGLevelInfoReport>,
        Is<CSmsRepeaterENGVersionInfoReport>,
        Is<CSmsRepeaterConfigPreVer212Report>,
    };
    std::unique_ptr<CSmsMessage> report;
    for (int code = 0; code < 18; ++code) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(CreateReport(code, report));
        EXPECT_TRUE(classes[code](report.get()));
        EXPECT_EQ(report->GetType(), code);
    }
    // Codes outside 0-17 are unrecognised messages that keep their code.
    for (const int code : {18, 99, -1}) {
        // Unknown codes, the negative one included, still succeed.
        ASSERT_TRUE(CreateReport(code, report));
        EXPECT_TRUE(Is<CUnrecognisedReport>(report.get()));
        EXPECT_EQ(report->GetType(), code);
    }
}

TEST_F(ReportFactoryTest, NewReportsAreEmptyOfTypeSeven)
{
    const CGnetReport gnet;
    const CKalvoReport kalvo;
    for (const CSmsMessage* report :
         {static_cast<const CSmsMessage*>(&gnet), static_cast<const CSmsMessage*>(&kalvo)}) {
        // Type 7 is the unrecognised code, so a report not yet typed reads as unrecognised.
        EXPECT_EQ(report->GetType(), 7);
        EXPECT_TRUE(report->GetLoggerSerial().isEmpty());
        EXPECT_TRUE(report->GetSerial().isEmpty());
        EXPECT_TRUE(report->GetSender().isEmpty());
        EXPECT_TRUE(report->GetRawText().isEmpty());
        EXPECT_EQ(report->GetTimeStamp(), SmsTimeStamp());
    }
}

} // namespace
