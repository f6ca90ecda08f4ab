// The data pane's received-messages folder with 100,000 rows: the fill that
// reads the table through the document and builds every row's texts and
// record, and a sort of those rows by date.

#include "BenchSqlite.h"

#include "Core/DataPane/DisplayModes.h"
#include "Core/DataPane/MessageFolderRows.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kMessages = 100000;

class PrefilledDatabase
{
public:
    PrefilledDatabase()
    {
        const QString file = folder.filePath(QStringLiteral("Bench.mdb"));
        if (!bench::CopyTemplate(file.toStdString()))
            return;
        bench::Database db(file.toStdString());
        db.FastFill();
        db.Exec("BEGIN");
        bench::Statement messages(db.Handle(),
                                  "INSERT INTO tIncomingMessage (DateTime, SIM, Message)"
                                  " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?)"
                                  " SELECT datetime(1700000000 + i * 617, 'unixepoch'), printf('+34600%06d', i % 300),"
                                  " printf('GNET 1 %d 0A1B2C3D4E5F 12 34 56 78', i) FROM n");
        messages.Bind(1, kMessages).Run();
        db.Exec("COMMIT");
        path = file;
    }

    QTemporaryDir folder;
    QString path;
};

PrefilledDatabase& Prefilled()
{
    static PrefilledDatabase database;
    return database;
}

struct Document
{
    explicit Document(const PrefilledDatabase& prefilled)
        : app(prefilled.folder.filePath(QStringLiteral("Tavrin.conf")))
    {
        app.GetSettings().SetDatabaseName(prefilled.path);
        document = std::make_unique<CTavrinDoc>(app.Services());
    }

    ApplicationState app;
    std::unique_ptr<CTavrinDoc> document;
};

void BM_FillReceivedMessages(benchmark::State& state)
{
    PrefilledDatabase& prefilled = Prefilled();
    Document open(prefilled);
    if (prefilled.path.isEmpty() || !open.document->GetDatabase().IsOpen()) {
        state.SkipWithError("no database");
        return;
    }
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<DataPaneRow> list;
        MessageFolderRows::ShowIncomingMessages(*open.document, CUpdateHint(DisplayKind::ReceivedFolder), list);
        rows = list.size();
    }
    if (rows != kMessages)
        state.SkipWithError("not every message was listed");
}

void BM_SortReceivedMessagesByDate(benchmark::State& state)
{
    PrefilledDatabase& prefilled = Prefilled();
    Document open(prefilled);
    std::vector<DataPaneRow> list;
    MessageFolderRows::ShowIncomingMessages(*open.document, CUpdateHint(DisplayKind::ReceivedFolder), list);
    if (list.size() != kMessages) {
        state.SkipWithError("not every message was listed");
        return;
    }
    bool ascending = true;
    for (auto _ : state) {
        SortRows(list, &MessageFolderRows::CompareMessageRows, 1, ascending);
        ascending = !ascending;
    }
}

BENCHMARK(BM_FillReceivedMessages)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortReceivedMessagesByDate)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
