// Stored values: the preference file as the store opens and loads it. An odd first byte makes
// the rest the file's raw bytes; an even one makes it rows of any type and value, written into
// a sound file of the store's shape, so the loading of odd rows is reached quickly.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/PreferenceDatabase.h"

namespace {

std::filesystem::path File() {
    // The process id keeps fuzzers running side by side off each other's file. /dev/shm, where it
    // exists, keeps the file in memory, which suits a file rewritten for each input.
    static const std::filesystem::path file =
        std::filesystem::path(std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp") /
        ("pw_fuzz_prefs_" + std::to_string(::getpid()) + ".db");
    return file;
}

void RemoveFiles() {
    std::error_code ec;
    // SQLite may leave these side files next to the database. One left from an earlier input could
    // be applied to the next file, so they go together. With the error code, a missing file does
    // not throw.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(File().string() + suffix, ec);
}

// Reads from the input, giving zeros once it runs out.
struct Reader {
    const uint8_t* data;
    size_t size;
    uint8_t Byte() { return size ? (--size, *data++) : 0; }
    std::string Bytes(size_t n) {
        // The clamp keeps the read inside the input and size from wrapping below zero: asking for
        // 15 bytes with 4 left gives 4.
        n = std::min(n, size);
        std::string out(reinterpret_cast<const char*>(data), n);
        data += n;
        size -= n;
        return out;
    }
    int64_t Int64() {
        uint64_t v = 0;
        // The first byte ends up highest. If only 01 02 are left, the zeros that follow make it
        // 0x0102000000000000.
        for (int i = 0; i < 8; ++i) v = v << 8 | Byte();
        return int64_t(v);
    }
};

void WriteRows(Reader in) {
    sqlite3* db = nullptr;
    sqlite3_open(File().c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER,"
                 " rvalue REAL, svalue TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3, ?4, ?5)", -1, &insert, nullptr);
    // Each pass takes at least the flags byte, so the loop ends even when the rest of a row is cut
    // short.
    while (in.size > 0) {
        const uint8_t flags = in.Byte();
        const std::string key = in.Bytes(in.Byte() % 16);
        sqlite3_bind_text(insert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        // The cast makes the type signed, so byte 0xFF is stored as -1 and types below the valid
        // range are tried too.
        sqlite3_bind_int64(insert, 2, int8_t(in.Byte()));
        if (flags & 1) sqlite3_bind_int64(insert, 3, in.Int64());
        if (flags & 2) {
            const int64_t bits = in.Int64();
            double real = 0;
            // Copying the bits reaches infinities, denormals and NaN as well; SQLite stores a NaN
            // as NULL.
            std::memcpy(&real, &bits, sizeof real);
            sqlite3_bind_double(insert, 4, real);
        }
        const std::string text = in.Bytes(in.Byte() % 32);
        // A later bind to the same parameter replaces the earlier one: with flags 12 the blob wins
        // over the text, and with 17 the text takes the integer's place. A column whose flags are
        // clear stays NULL.
        if (flags & 4) sqlite3_bind_text(insert, 5, text.data(), int(text.size()), SQLITE_TRANSIENT);
        if (flags & 8) sqlite3_bind_blob(insert, 5, text.data(), int(text.size()), SQLITE_TRANSIENT);
        if (flags & 16) sqlite3_bind_text(insert, 3, text.data(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // The statement must be reset before it is bound again, and a reset keeps the old
        // bindings. Clearing them stops this row's values from showing up in the next row's unset
        // columns.
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

void CheckLoaded(const pw::PreferenceMap& values) {
    for (const auto& [key, value] : values)
        if (value.type < pw::PreferenceType::Int || value.type > pw::PreferenceType::Float) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    RemoveFiles();
    if (data[0] & 1) {
        std::ofstream(File(), std::ios::binary) << std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    } else {
        WriteRows({data + 1, size - 1});
    }
    pw::PreferenceMap values;
    std::string reason;
    pw::PreferenceDatabase database;
    if (database.Open(File(), values, reason) == pw::PreferenceDatabase::OpenStatus::Opened) CheckLoaded(values);
    database.Close();
    // Emptied so that the second check sees only what the read-only load gives for the same file.
    values.clear();
    if (database.LoadReadOnly(File(), values, reason)) CheckLoaded(values);
    RemoveFiles();
    return 0;
}
