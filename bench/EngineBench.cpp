// Ray casts against a loaded level, instantiating the character, and committed preference writes
// beside the same write in plain SQLite with a rollback journal (SQLite's default journal).

#include "BenchWorld.h"

#include "engine/core/Template.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>

using namespace engine;

namespace {

void RaycastInLevel1(benchmark::State& state) {
    BenchWorld b;
    if (!b.LoadLevel1()) return state.SkipWithError("level 1 did not load");
    float angle = 0.0f;
    for (auto _ : state) {
        RaycastHit hit;
        Vec3 dir(std::cos(angle), std::sin(angle), 0.0f);
        benchmark::DoNotOptimize(Physics::Raycast(Vec3(0, 2, 0), dir, hit, 50.0f));
        angle += 0.1f;
    }
}
BENCHMARK(RaycastInLevel1)->Name("Level1/Raycast");

void InstantiateCharacter(benchmark::State& state) {
    BenchWorld b;
    auto tpl = Resources::Load<Template>("Characters/Player");
    if (!tpl) return state.SkipWithError("no character template");
    for (auto _ : state) {
        SceneObject* o = b.world->Instantiate(*tpl);
        b.world->DestroyNow(o);
    }
}
BENCHMARK(InstantiateCharacter)->Name("Character/Instantiate")->Unit(benchmark::kMicrosecond);

void PrefsWriteProject(benchmark::State& state) {
    BenchWorld b;
    int i = 0;
    for (auto _ : state)
        Prefs::SetInt("bench_key", ++i);
}
BENCHMARK(PrefsWriteProject)->Name("Prefs/CommittedWrite/Project")->Unit(benchmark::kMicrosecond);

// The store's table and upsert, one committed transaction per write, fully synchronous; with
// SQLite's default rollback journal (the reference for the store's writes) and with the WAL journal.
void PrefsWriteRaw(benchmark::State& state, const char* journal) {
    BenchWorld b;
    sqlite3* db = nullptr;
    std::string path = b.dataDir + "/raw.sqlite";
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return state.SkipWithError("cannot open a raw file");
    std::string setup = std::string("PRAGMA journal_mode = ") + journal +
                        "; PRAGMA synchronous = FULL;"
                        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
    sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* set = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1, &set,
                       nullptr);
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_text(set, 1, "bench_key", -1, SQLITE_STATIC);
        sqlite3_bind_int(set, 2, 0);
        sqlite3_bind_int(set, 3, ++i);
        if (sqlite3_step(set) != SQLITE_DONE) return state.SkipWithError("the raw write failed");
        sqlite3_reset(set);
    }
    sqlite3_finalize(set);
    sqlite3_close(db);
}
BENCHMARK_CAPTURE(PrefsWriteRaw, rollback, "DELETE")
    ->Name("Prefs/CommittedWrite/RawSQLiteRollbackJournal")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PrefsWriteRaw, wal, "WAL")
    ->Name("Prefs/WalCommittedWrite/RawSQLite")
    ->Unit(benchmark::kMicrosecond);

} // namespace
