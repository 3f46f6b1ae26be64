/*
 * Runs the save store against real files in a temporary folder. A test usually sets named entries
 * in one store object, saves them, and reads them back through a new object, so the result has to
 * come from the disk. Damage tests change the file's bytes between the two and expect the file to
 * be renamed with its content intact; write tests make single steps fail and expect the old file
 * and the unsaved entries to survive. The log, the clock override and the derived keys are shared
 * by the whole process, so they are reset around the tests that depend on them.
 */
#include "engine/services/SaveFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "tests/support/AllocationCounter.h"
#include "tests/engine/device/OtherCopy.h"
#include "tests/engine/device/TempDir.h"

using eng::BinaryReader;
using eng::BinaryWriter;
using eng::Device;
using eng::SaveFile;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes bytesOf(std::string_view s) { return Bytes(s.begin(), s.end()); }

// The save store's record, as the game's store will serialise it.
struct Record {
    std::string name;
    std::int32_t i = 0;
    float f = 0;
    std::optional<std::string> s;
    // Floats are compared by value here: -0.0f equals 0.0f, so a lost sign would go unnoticed, and
    // a record holding NaN would not even equal itself.
    bool operator==(const Record&) const = default;
};

// The count comes first, then name, integer, float and optional text for each record. readRecords
// must read in this same order.
Bytes writeRecords(const std::vector<Record>& records) {
    BinaryWriter w;
    w.u32(static_cast<std::uint32_t>(records.size()));
    for (const Record& r : records) w.str(r.name).i32(r.i).f32(r.f).optionalStr(r.s);
    return w.take();
}

// Returns nothing if the data ends early or has bytes left over. The count is not used to reserve
// room, so a wrong, huge count just ends at the first read that fails.
std::optional<std::vector<Record>> readRecords(const Bytes& bytes) {
    BinaryReader r(bytes);
    std::uint32_t n = 0;
    if (!r.u32(n)) return std::nullopt;
    std::vector<Record> out;
    for (std::uint32_t k = 0; k < n; ++k) {
        Record rec;
        if (!r.str(rec.name) || !r.i32(rec.i) || !r.f32(rec.f) || !r.optionalStr(rec.s)) return std::nullopt;
        out.push_back(rec);
    }
    // Leftover bytes mean that the count and the content disagree, so they are refused as well.
    if (!r.atEnd()) return std::nullopt;
    return out;
}

std::vector<std::string> badFiles(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().find(".bad-") != std::string::npos) out.push_back(e.path().string());
    // Directory order is unspecified; sorting gives the callers a stable result.
    std::sort(out.begin(), out.end());
    return out;
}

// Counts lines, not occurrences, and sees only what was kept since the last clearKept(). Tests
// that expect an exact number therefore clear the log first.
int logCount(const std::string& part) {
    int n = 0;
    for (const std::string& line : eng::Log::keptLines())
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

bool logMentions(const std::string& part) { return logCount(part) > 0; }

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::keepLines(1000);
        // Lines kept before this test would upset the exact counts below.
        eng::Log::clearKept();
    }
    void TearDown() override {
        // The override outlives the fixture, so without this a fixed clock would carry over into
        // later tests.
        Device::setNowOverride(std::nullopt);
        eng::Log::keepLines(0);
    }

    // A store on the test folder; fsync kept on (as the game runs it).
    std::unique_ptr<SaveFile> open(const std::string& password = SaveFile::kDefaultPassword, bool encoding = true) {
        // Each call builds a separate object that shares no entries with earlier ones. Nothing is
        // loaded here; a test calls load() itself or lets the first lookup do it.
        auto f = std::make_unique<SaveFile>();
        f->setFolder(tmp.path());
        f->setPassword(password);
        f->setEncoding(encoding);
        return f;
    }

    // Writes a file with two entries and returns its bytes.
    Bytes writeSample(const std::string& password = SaveFile::kDefaultPassword, bool encoding = true) {
        auto f = open(password, encoding);
        f->set("_data_", writeRecords({{"coins", 120, 0.5f, "x"}, {"gdpr", 1, 0, std::nullopt}}));
        f->set("other", bytesOf("hello"));
        EXPECT_TRUE(f->saveNow());
        auto bytes = Device::readFile(f->path());
        EXPECT_TRUE(bytes);
        // If the file could not be read, the failure is already recorded and the caller gets an
        // empty vector instead of dereferencing an empty optional.
        return bytes ? *bytes : Bytes{};
    }

    // Expects the damaged file to be in place already, with no other moved-aside file in the
    // folder and an empty kept log, since it demands exactly one of each. It opens the store with
    // the default password and encoding on. A failed ASSERT leaves only this helper, so the
    // calling test carries on.
    void expectMovedAside(const Bytes& original, const std::string& what) {
        auto f = open();
        EXPECT_EQ(f->load(), SaveFile::LoadResult::MovedAside) << what;
        EXPECT_EQ(f->size(), 0u) << what;
        EXPECT_FALSE(f->has("_data_")) << what;
        EXPECT_FALSE(std::filesystem::exists(f->path())) << what;
        auto bad = badFiles(tmp.path());
        // Must be fatal, because bad[0] is read next.
        ASSERT_EQ(bad.size(), 1u) << what;
        EXPECT_EQ(bad[0], f->movedAsidePath());
        EXPECT_EQ(Device::readFile(bad[0]).value_or(Bytes{}), original) << what;  // unchanged, not deleted
        EXPECT_EQ(logCount("moved aside"), 1) << what;
        EXPECT_EQ(eng::Log::keptLines().size(), 1u) << what;  // one line, nothing else
    }

    // GoogleTest builds a new fixture for each test, so files left by one test do not reach the
    // next through this member.
    test::TempDir tmp;
};

}  // namespace

// ---- Round trips -------------------------------------------------------------------------------------

TEST_F(SaveFileTest, AbsentFileIsAnEmptyStore) {
    auto f = open();
    EXPECT_EQ(f->load(), SaveFile::LoadResult::Absent);
    EXPECT_EQ(f->size(), 0u);
    EXPECT_FALSE(f->has("_data_"));
    EXPECT_FALSE(f->get("_data_"));
    // Finding no file is not a change, so there is nothing to write.
    EXPECT_FALSE(f->dirty());
    EXPECT_FALSE(std::filesystem::exists(f->path()));  // nothing written by a load
    EXPECT_TRUE(eng::Log::keptLines().empty());
}

TEST_F(SaveFileTest, EntriesRoundTrip) {
    // The records cover the edges: an empty name, the smallest integer, negative zero, multi-byte
    // text, a long text, and three texts that are easily confused: none, empty and the word
    // "null".
    const std::vector<Record> records = {
        {"coins", 1200, 0, std::nullopt},
        {"player_stats_speed", 0, 3.25f, std::nullopt},
        {"cur_bike", 0, 0, std::string("bike_02")},
        {"empty_text", 0, 0, std::string("")},
        {"null_text_literal", 0, 0, std::string("null")},
        {"unicode", -7, -0.0f, std::string("Привет \xE2\x9C\x93")},
        {"", INT32_MIN, 1e30f, std::string(3000, 'z')},
    };
    {
        auto f = open();
        f->set("_data_", writeRecords(records));
        f->set("blob", Bytes(100000, 0xAB));
        // An entry with no bytes still exists; it must come back as an empty value, not as a
        // missing one.
        f->set("zero", Bytes{});
        f->set("", bytesOf("nameless"));
        EXPECT_TRUE(f->dirty());
        ASSERT_TRUE(f->saveNow());
        EXPECT_FALSE(f->dirty());
    }
    auto f = open();
    EXPECT_EQ(f->load(), SaveFile::LoadResult::Loaded);
    // The names come back sorted by byte value, not in the order they were set: "" is first, then
    // '_' (0x5F), 'b' (0x62) and 'z' (0x7A).
    EXPECT_EQ(f->names(), (std::vector<std::string>{"", "_data_", "blob", "zero"}));
    auto data = f->get("_data_");
    ASSERT_TRUE(data);
    auto back = readRecords(*data);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, records);
    EXPECT_EQ((*back)[0].s, std::nullopt);          // no text stays no text
    EXPECT_EQ((*back)[4].s, std::string("null"));  // distinct from "null"
    EXPECT_EQ(f->get("blob"), Bytes(100000, 0xAB));
    EXPECT_EQ(f->get("zero"), Bytes{});
    EXPECT_EQ(f->get(""), bytesOf("nameless"));
    EXPECT_FALSE(f->dirty());
}

TEST_F(SaveFileTest, SetRemoveAndRewrite) {
    {
        auto f = open();
        f->set("a", bytesOf("1"));
        f->set("b", bytesOf("2"));
        ASSERT_TRUE(f->saveNow());
        EXPECT_TRUE(f->remove("a"));
        // remove() reports whether the name was there, so the second call returns false.
        EXPECT_FALSE(f->remove("a"));
        EXPECT_TRUE(f->dirty());
        f->set("b", bytesOf("22"));
        ASSERT_TRUE(f->flush());
        EXPECT_TRUE(f->flush());  // nothing left: no write needed
    }
    auto f = open();
    // There is no load() before this lookup; the store reads the file on first use. The removed
    // entry must also be gone from the file, not just from memory.
    EXPECT_FALSE(f->has("a"));
    EXPECT_EQ(f->get("b"), bytesOf("22"));
}

TEST_F(SaveFileTest, WritingTheSameEntriesAgainAllocatesNothing) {
    // The game writes its records again after every change in a ride: the entries, the file's
    // bytes and its path keep their room from one write to the next.
    auto f = open();
    // At 19 characters the key does not fit the 15 that libstdc++ stores inside a string, so a
    // hidden copy of it would show up in the allocation count.
    const std::string key = "records_of_the_ride";
    const Bytes record(300, 7);
    f->set(key, std::span<const std::uint8_t>(record));
    // The first write is allowed to allocate its buffers. Counting starts after it, so only the
    // repeat with the same key and size has to manage without.
    ASSERT_TRUE(f->saveNow());
    const std::uint64_t before = testing_support::allocationCount();
    f->set(key, std::span<const std::uint8_t>(record));
    ASSERT_TRUE(f->saveNow());
    EXPECT_EQ(testing_support::allocationCount(), before);
    EXPECT_EQ(open()->get(key), record);
}

TEST_F(SaveFileTest, LoadsOnlyOnce) {
    writeSample();
    auto f = open();
    EXPECT_EQ(f->load(), SaveFile::LoadResult::Loaded);
    // With the file gone, a second read from disk would give Absent. Getting Loaded again shows
    // that the first result is remembered.
    ASSERT_TRUE(std::filesystem::remove(f->path()));
    EXPECT_EQ(f->load(), SaveFile::LoadResult::Loaded);
    EXPECT_TRUE(f->has("other"));
}

TEST_F(SaveFileTest, FileNameIsASetting) {
    auto f = open();
    EXPECT_EQ(f->fileName(), "save.dat");
    f->setFileName("progress.sav");
    f->setFileName("../escape");  // refused: not a plain name
    EXPECT_EQ(f->fileName(), "progress.sav");
    f->set("k", bytesOf("v"));
    ASSERT_TRUE(f->saveNow());
    EXPECT_TRUE(std::filesystem::exists(tmp.file("progress.sav")));
    EXPECT_FALSE(std::filesystem::exists(tmp.file("save.dat")));
}

TEST_F(SaveFileTest, DefaultFolderIsTheDataPath) {
    // Has to be set before the store is asked for its path, as no setFolder() call follows.
    Device::setDataPathOverride(tmp.path() + "/data");
    SaveFile f;
    EXPECT_EQ(f.path(), tmp.path() + "/data/save.dat");
    f.set("k", bytesOf("v"));
    // A non-fatal check lets the test reach the line that clears the override; an ASSERT would
    // return before it.
    EXPECT_TRUE(f.saveNow());
    EXPECT_TRUE(std::filesystem::exists(tmp.path() + "/data/save.dat"));
    Device::setDataPathOverride("");
}

TEST_F(SaveFileTest, FileFormatHeader) {
    Bytes a = writeSample();
    // The header is 4 bytes of magic, 2 of version, 2 of flags, 16 of salt, 24 of nonce and 4 of
    // payload length, 52 in all. The check is fatal because the lines below index into it.
    ASSERT_GE(a.size(), 52u);
    EXPECT_EQ(std::string(a.begin(), a.begin() + 4), "DRSV");
    EXPECT_EQ(a[4] | (a[5] << 8), 1);  // version
    EXPECT_EQ(a[6] | (a[7] << 8), 1);  // flags: encoded
    // The length is stored lowest byte first: 2C 01 00 00 would be 0x2C + (1 << 8) = 300. The top
    // byte is widened to unsigned before the shift, since shifting it as an int could reach the
    // sign bit.
    const std::uint32_t payload = a[48] | (a[49] << 8) | (a[50] << 16) | (std::uint32_t(a[51]) << 24);
    EXPECT_EQ(a.size(), 52u + payload);
    // Salt kept, nonce fresh for every write.
    Bytes b = writeSample();
    EXPECT_TRUE(std::equal(a.begin() + 8, a.begin() + 24, b.begin() + 8));
    EXPECT_FALSE(std::equal(a.begin() + 24, a.begin() + 48, b.begin() + 24));
    // Both files hold the same entries, so the new nonce alone makes them differ.
    EXPECT_NE(a, b);
}

TEST_F(SaveFileTest, KeyIsDerivedOncePerRun) {
    // Derived keys are kept for the whole process. Without this, a key left by an earlier test
    // could bring the count down to 0.
    SaveFile::forgetDerivedKeys();
    // The counter keeps running across tests, so only the difference means anything.
    const int before = SaveFile::keyDerivations();
    writeSample();
    writeSample();
    auto f = open();
    EXPECT_EQ(f->load(), SaveFile::LoadResult::Loaded);
    f->set("x", bytesOf("y"));
    EXPECT_TRUE(f->saveNow());
    // Three store objects and three writes share one derivation, since the password and the salt
    // stay the same.
    EXPECT_EQ(SaveFile::keyDerivations() - before, 1);
}

// ---- Damaged files -----------------------------------------------------------------------------------

TEST_F(SaveFileTest, EveryTamperedByteIsDetected) {
    const Bytes good = writeSample();
    std::filesystem::remove(tmp.file("save.dat"));
    for (size_t i = 0; i < good.size(); ++i) {
        // expectMovedAside wants exactly one log line, so each round starts with an empty log.
        eng::Log::clearKept();
        Bytes bad = good;
        // Flips the lowest bit of one byte. The loop covers the header as well as the payload, so
        // version, flags, salt, nonce and length must each be protected too.
        bad[i] ^= 0x01;
        ASSERT_TRUE(Device::writeFileAtomic(tmp.file("save.dat"), bad));
        expectMovedAside(bad, "byte " + std::to_string(i));
        // Clears the renamed copy away, because the next round again expects to find just one.
        for (const auto& p : badFiles(tmp.path())) std::filesystem::remove(p);
    }
}

TEST_F(SaveFileTest, TruncatedFileIsMovedAside) {
    const Bytes good = writeSample();
    // The cuts leave an empty file, part of the magic, one byte less than a header, a bare header
    // without payload, half the file, and all but the last byte.
    for (size_t keep : {size_t(0), size_t(3), size_t(51), size_t(52), good.size() / 2, good.size() - 1}) {
        eng::Log::clearKept();
        Bytes cut(good.begin(), good.begin() + static_cast<long>(keep));
        ASSERT_TRUE(Device::writeFileAtomic(tmp.file("save.dat"), cut));
        expectMovedAside(cut, "kept " + std::to_string(keep));
        for (const auto& p : badFiles(tmp.path())) std::filesystem::remove(p);
    }
    // Bytes appended at the end are damage too.
    Bytes longer = good;
    // The file is now one byte longer than the 52 header bytes plus the payload length stored in
    // the header.
    longer.push_back(0);
    eng::Log::clearKept();
    ASSERT_TRUE(Device::writeFileAtomic(tmp.file("save.dat"), longer));
    expectMovedAside(longer, "appended");
}

TEST_F(SaveFileTest, OtherPasswordIsMovedAside) {
    // The file is sound under its own password; the helper then opens it with the default one.
    const Bytes good = writeSample("Other0Pass123");
    eng::Log::clearKept();
    expectMovedAside(good, "other password");
    EXPECT_TRUE(logMentions("does not decrypt"));
}

TEST_F(SaveFileTest, ForeignFileIsMovedAside) {
    // At 74 characters it is longer than the 52-byte header, so it cannot be turned away merely
    // for being short.
    const Bytes junk = bytesOf("this is not a save file at all, just some text that is long enough to pass");
    ASSERT_TRUE(Device::writeFileAtomic(tmp.file("save.dat"), junk));
    expectMovedAside(junk, "junk");
}

TEST_F(SaveFileTest, AfterABadFileTheNextWriteStartsFreshAndKeepsTheBadOne) {
    const Bytes good = writeSample();
    Bytes bad = good;
    // Damages the end of the payload and leaves the header as it was.
    bad.back() ^= 0xFF;
    ASSERT_TRUE(Device::writeFileAtomic(tmp.file("save.dat"), bad));
    auto f = open();
    EXPECT_EQ(f->load(), SaveFile::LoadResult::MovedAside);
    f->set("fresh", bytesOf("start"));
    ASSERT_TRUE(f->saveNow());
    auto g = open();
    EXPECT_EQ(g->load(), SaveFile::LoadResult::Loaded);
    // Nothing from the bad file may slip into the new one, so the entry set after the load is the
    // only name.
    EXPECT_EQ(g->names(), std::vector<std::string>{"fresh"});
    auto bads = badFiles(tmp.path());
    ASSERT_EQ(bads.size(), 1u);
    EXPECT_EQ(Device::readFile(bads[0]).value_or(Bytes{}), bad);
}

TEST_F(SaveFileTest, BadFilesAreNeverOverwritten) {
    // A fixed clock makes both bad files ask for the same time-stamped name, 20250307-142501. The
    // second must step aside to a name ending in "-2" rather than replace the first.
    Device::setNowOverride(eng::DateTime{2025, 3, 7, 14, 25, 1, 5});
    const Bytes first = bytesOf("first bad file, long enough to be read as one...........");
    const Bytes second = bytesOf("second bad file, long enough to be read as one..........");
    ASSERT_TRUE(Device::writeFileAtomic(tmp.file("save.dat"), first));
    EXPECT_EQ(open()->load(), SaveFile::LoadResult::MovedAside);
    ASSERT_TRUE(Device::writeFileAtomic(tmp.file("save.dat"), second));
    auto f = open();
    EXPECT_EQ(f->load(), SaveFile::LoadResult::MovedAside);
    EXPECT_EQ(f->movedAsidePath(), tmp.file("save.dat.bad-20250307-142501-2"));
    EXPECT_EQ(Device::readFile(tmp.file("save.dat.bad-20250307-142501")).value_or(Bytes{}), first);
    EXPECT_EQ(Device::readFile(tmp.file("save.dat.bad-20250307-142501-2")).value_or(Bytes{}), second);
}

TEST_F(SaveFileTest, UnreadableFileIsKeptAndNotWrittenOver) {
    // A folder where the file should be: it cannot be read (also not by root), nor should it go.
    ASSERT_TRUE(std::filesystem::create_directory(tmp.file("save.dat")));
    auto f = open();
    // Unreadable is kept apart from MovedAside: a file that cannot be read is not known to be
    // damaged, so it is left where it is.
    EXPECT_EQ(f->load(), SaveFile::LoadResult::Unreadable);
    EXPECT_EQ(f->size(), 0u);
    f->set("k", bytesOf("v"));
    // Saving is refused because it would replace something whose content was never seen. The entry
    // stays in memory and the store stays dirty.
    EXPECT_FALSE(f->saveNow());
    EXPECT_TRUE(f->dirty());
    EXPECT_FALSE(f->deleteAll());
    EXPECT_TRUE(std::filesystem::is_directory(tmp.file("save.dat")));
    EXPECT_TRUE(badFiles(tmp.path()).empty());
}

// ---- Failed and interrupted writes -------------------------------------------------------------------

TEST_F(SaveFileTest, WriteInterruptedBeforeRenameLeavesOldFileReadable) {
    writeSample();
    auto f = open();
    ASSERT_EQ(f->load(), SaveFile::LoadResult::Loaded);
    f->set("other", bytesOf("changed"));
    // The second argument imitates a process that dies mid-write: the temporary file is left
    // behind, whereas a plain failure, as in the next test, removes it.
    f->setWriteFaults([](eng::WriteStep s) { return s == eng::WriteStep::Rename; }, true);
    EXPECT_FALSE(f->saveNow());
    EXPECT_TRUE(f->dirty());
    EXPECT_TRUE(std::filesystem::exists(f->path() + ".tmp"));  // the torn write's leftover
    {
        // A new store must read the old file and ignore the leftover, neither loading it nor
        // moving it aside.
        auto g = open();
        EXPECT_EQ(g->load(), SaveFile::LoadResult::Loaded);
        EXPECT_EQ(g->get("other"), bytesOf("hello"));
    }
    EXPECT_TRUE(badFiles(tmp.path()).empty());
    // The retry succeeds and replaces the leftover.
    f->setWriteFaults(nullptr);
    EXPECT_TRUE(f->flush());
    EXPECT_FALSE(f->dirty());
    EXPECT_FALSE(std::filesystem::exists(f->path() + ".tmp"));
    EXPECT_EQ(open()->get("other"), bytesOf("changed"));
}

TEST_F(SaveFileTest, FailedWriteKeepsOldFileAndRetriesNextTime) {
    writeSample();
    // Every step of the write gets its turn to fail, and the outcome must be the same for each:
    // old file intact, new value in memory, no temporary file.
    for (eng::WriteStep step : {eng::WriteStep::Open, eng::WriteStep::Write, eng::WriteStep::Sync,
                                eng::WriteStep::Close, eng::WriteStep::Rename}) {
        eng::Log::clearKept();
        auto f = open();
        f->set("other", bytesOf("new value"));
        int attempts = 0;
        // The counter goes up only when the step matches, because && stops before it otherwise.
        // The first matching call fails and later ones pass, so the flush() below succeeds with
        // the fault still installed.
        f->setWriteFaults([&](eng::WriteStep s) { return s == step && ++attempts == 1; });  // first attempt only
        EXPECT_FALSE(f->saveNow()) << eng::writeStepName(step);
        EXPECT_TRUE(f->dirty());
        EXPECT_EQ(logCount("save file write failed"), 1);
        EXPECT_TRUE(logMentions(eng::writeStepName(step)));
        EXPECT_EQ(f->get("other"), bytesOf("new value"));  // kept in memory
        EXPECT_EQ(open()->get("other"), bytesOf("hello"));  // old file intact
        EXPECT_FALSE(std::filesystem::exists(f->path() + ".tmp"));
        // Next write retries and succeeds.
        EXPECT_TRUE(f->flush()) << eng::writeStepName(step);
        EXPECT_FALSE(f->dirty());
        EXPECT_EQ(open()->get("other"), bytesOf("new value"));
        // Back to the sample for the next step.
        f->set("other", bytesOf("hello"));
        // The next round again expects "hello" as the old content.
        ASSERT_TRUE(f->saveNow());
    }
}

TEST_F(SaveFileTest, DiskFullKeepsDataUntilAWriteSucceeds) {
    auto f = open();
    f->set("k", bytesOf("v1"));
    bool diskFull = true;
    // Captures the flag by reference, so the test can fill and free the disk without installing a
    // new fault.
    f->setWriteFaults([&](eng::WriteStep s) { return diskFull && s == eng::WriteStep::Write; });
    EXPECT_FALSE(f->saveNow());
    EXPECT_FALSE(f->saveNow());
    EXPECT_TRUE(logMentions("No space left on device"));
    EXPECT_EQ(logCount("save file write failed"), 1) << "the retry failing the same way says nothing more";
    EXPECT_FALSE(std::filesystem::exists(f->path()));
    EXPECT_TRUE(f->dirty());
    diskFull = false;
    EXPECT_TRUE(f->flush());
    EXPECT_EQ(open()->get("k"), bytesOf("v1"));
    diskFull = true;
    f->set("k", bytesOf("v2"));
    EXPECT_FALSE(f->saveNow());
    EXPECT_EQ(logCount("save file write failed"), 2) << "a failure after a success is said again";
}

TEST_F(SaveFileTest, AWriteOverTheFileSizeLimitFailsLikeAnyWrite) {
    writeSample();
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // back afterwards.
    small.rlim_cur = 4096;  // smaller than the file below
    auto f = open();
    // 65536 bytes of content against a limit of 4096. The entry is set before the limit takes
    // effect.
    f->set("other", Bytes(64 * 1024, 7));
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. The result is only
    // stored here and checked later, so that the limit, which applies to every file the process
    // writes, is lifted first.
    const bool written = f->saveNow();  // without care the system ends the process here
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(written);
    EXPECT_TRUE(f->dirty());
    EXPECT_EQ(logCount("save file write failed"), 1);
    EXPECT_TRUE(logMentions("File too large"));
    EXPECT_EQ(open()->get("other"), bytesOf("hello")) << "the previous file is intact";
    EXPECT_FALSE(std::filesystem::exists(f->path() + ".tmp"));
    EXPECT_TRUE(f->flush()) << "within the limit again, the retry writes";
    EXPECT_EQ(open()->get("other"), Bytes(64 * 1024, 7));
}

TEST_F(SaveFileTest, ASecondCopyOnTheSameFolderSaysSoAndWritesNothing) {
    // A bad file, so that a copy that wrote would at least move it aside.
    ASSERT_TRUE(Device::writeFileAtomic(tmp.file("save.dat"), std::string_view("not a save")));
    test::OtherCopy first(tmp.path());
    // Without the other copy really holding the folder, the refusals below would prove nothing.
    ASSERT_TRUE(first.held());

    auto second = open();
    // The file is damaged, yet the answer is not MovedAside: the folder's holder has to be checked
    // before the file is judged.
    EXPECT_EQ(second->load(), SaveFile::LoadResult::Unreadable);
    EXPECT_TRUE(logMentions("another copy of the game is using"));
    second->set("k", bytesOf("v"));
    EXPECT_FALSE(second->saveNow());
    EXPECT_TRUE(second->dirty());
    EXPECT_FALSE(second->deleteAll());
    EXPECT_TRUE(badFiles(tmp.path()).empty()) << "nothing moved";
    EXPECT_EQ(Device::readFile(tmp.file("save.dat")).value_or(Bytes{}), bytesOf("not a save")) << "nothing written";
    EXPECT_FALSE(std::filesystem::exists(tmp.file("save.dat.tmp")));

    // Once the other copy has gone, a new run of this one takes the folder over.
    first.quit();
    eng::Log::clearKept();
    auto later = open();
    // The same damaged file is judged only now that the folder is free, and is moved aside as
    // usual.
    EXPECT_EQ(later->load(), SaveFile::LoadResult::MovedAside);
    later->set("k", bytesOf("v"));
    EXPECT_TRUE(later->saveNow());
    EXPECT_FALSE(logMentions("another copy"));
}

// ---- Secrets -----------------------------------------------------------------------------------------

TEST_F(SaveFileTest, PasswordNeverInLogOrFile) {
    const std::string password = "Zq7SecretPw42";
    for (bool encoding : {true, false}) {
        // Each mode gets its own folder, so the bad file left by the first round cannot affect the
        // second.
        test::TempDir dir;
        auto make = [&]() {
            auto f = std::make_unique<SaveFile>();
            f->setFolder(dir.path());
            f->setPassword(password);
            f->setEncoding(encoding);
            return f;
        };
        {
            auto f = make();
            f->load();
            f->set("_data_", writeRecords({{"coins", 5, 1.0f, "text"}}));
            ASSERT_TRUE(f->saveNow());
            f->setWriteFaults([](eng::WriteStep) { return true; });
            // Nothing has changed since the last save, yet saveNow() still tries to write and
            // fails. flush() would skip the write and log no error.
            EXPECT_FALSE(f->saveNow());
        }
        auto file = Device::readFile(dir.file("save.dat"));
        ASSERT_TRUE(file);
        EXPECT_EQ(std::search(file->begin(), file->end(), password.begin(), password.end()), file->end());
        // A bad file and a load under another setting log too; none of it names the password.
        (*file)[60] ^= 1;
        // The byte changed above, at offset 60, is the ninth of the payload, just past the 52-byte
        // header.
        ASSERT_TRUE(Device::writeFileAtomic(dir.file("save.dat"), *file));
        EXPECT_EQ(make()->load(), SaveFile::LoadResult::MovedAside);
    }
    // With no kept lines the loop below would pass without checking anything.
    ASSERT_FALSE(eng::Log::keptLines().empty());
    for (const std::string& line : eng::Log::keptLines()) EXPECT_EQ(line.find(password), std::string::npos) << line;
}

// ---- Encoding off ------------------------------------------------------------------------------------

TEST_F(SaveFileTest, PlainModeRoundTripsWithChecksum) {
    const Bytes plain = writeSample(SaveFile::kDefaultPassword, false);
    EXPECT_EQ(plain[6] | (plain[7] << 8), 0);  // flags: not encoded
    const std::string needle = "other";
    // With encoding off, entry names can be found in the file as they are.
    EXPECT_NE(std::search(plain.begin(), plain.end(), needle.begin(), needle.end()), plain.end());
    {
        auto f = open(SaveFile::kDefaultPassword, false);
        EXPECT_EQ(f->load(), SaveFile::LoadResult::Loaded);
        EXPECT_EQ(f->get("other"), bytesOf("hello"));
    }
    // One changed byte in the body fails the checksum.
    Bytes bad = plain;
    // The change replaces one letter with its capital, so every length still fits and only the
    // checksum can tell.
    auto at = std::search(bad.begin(), bad.end(), needle.begin(), needle.end());
    *at = 'O';
    ASSERT_TRUE(Device::writeFileAtomic(tmp.file("save.dat"), bad));
    auto f = open(SaveFile::kDefaultPassword, false);
    EXPECT_EQ(f->load(), SaveFile::LoadResult::MovedAside);
    EXPECT_TRUE(logMentions("checksum mismatch"));
}

TEST_F(SaveFileTest, ModeMismatchIsMovedAside) {
    const Bytes plain = writeSample(SaveFile::kDefaultPassword, false);
    eng::Log::clearKept();
    // The helper opens the store with encoding on, so an undamaged plain file is refused for its
    // mode alone.
    expectMovedAside(plain, "plain file, encoding on");
    EXPECT_TRUE(logMentions("without encoding"));
}

// ---- Deleting ----------------------------------------------------------------------------------------

TEST_F(SaveFileTest, DeleteAllRemovesFileAndEntries) {
    writeSample();
    // A leftover from a torn write must be deleted too, or progress would remain on disk after a
    // reset.
    ASSERT_TRUE(Device::writeFileAtomic(tmp.file("save.dat.tmp"), std::string_view("leftover")));
    auto f = open();
    EXPECT_TRUE(f->has("_data_"));
    // Not saved yet; deleteAll() must drop it and leave the store clean, so that no later flush
    // brings the file back.
    f->set("pending", bytesOf("x"));
    EXPECT_TRUE(f->deleteAll());
    EXPECT_EQ(f->size(), 0u);
    EXPECT_FALSE(f->dirty());
    EXPECT_FALSE(std::filesystem::exists(tmp.file("save.dat")));
    EXPECT_FALSE(std::filesystem::exists(tmp.file("save.dat.tmp")));
    EXPECT_EQ(open()->load(), SaveFile::LoadResult::Absent);
    EXPECT_TRUE(f->deleteAll());  // nothing there: still fine
}

TEST_F(SaveFileTest, DeleteAllNeverDeletesABadFile) {
    const Bytes junk = bytesOf("not a save file, but somebody's progress maybe.........................");
    ASSERT_TRUE(Device::writeFileAtomic(tmp.file("save.dat"), junk));
    auto f = open();
    // Called with no load() before it, so deleteAll() has to examine the file itself. It succeeds
    // because save.dat is gone, while the content lives on under the moved-aside name.
    EXPECT_TRUE(f->deleteAll());
    auto bads = badFiles(tmp.path());
    ASSERT_EQ(bads.size(), 1u);
    EXPECT_EQ(Device::readFile(bads[0]).value_or(Bytes{}), junk);
}
