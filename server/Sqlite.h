#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// A failed SQLite call: the statement or step and SQLite's own message. Thrown by the wrapper; the request
// that met it is rolled back and refused.
class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqliteStatement;

// Thrown by a statement that would write while its connection refuses writes (SqliteDatabase::RefuseWrites).
// Not a std::exception: no handler's catch takes it for a failure; its owner catches it and goes again with
// writes allowed.
struct SqliteWriteRefused {};

// One connection to one database file (or to a private in-memory database), through SQLite's C API. Not
// thread-safe: its owner serialises every use.
class SqliteDatabase {
public:
    static constexpr const char* kMemory = ":memory:";

    // Opens an existing file or creates it (the folder must exist). Throws SqliteError.
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs statements that take no parameters (schema, pragmas).
    void Exec(const std::string& sql);
    // One value of a statement without parameters ("PRAGMA user_version"), or nullopt without a row.
    std::optional<int64_t> QueryInt(const std::string& sql);
    int64_t LastInsertRowId() const;
    // Rows changed by the last statement.
    int Changes() const;
    bool InTransaction() const;

    // While on, a statement that writes throws SqliteWriteRefused before it runs: a request that would only
    // read runs without the writers' lock, and one that would write starts again under it.
    void RefuseWrites(bool refuse) { refuseWrites_ = refuse; }
    bool RefusesWrites() const { return refuseWrites_; }

    sqlite3* Handle() const { return db_; }
    const std::string& Path() const { return path_; }

private:
    sqlite3* db_ = nullptr;
    std::string path_;
    bool refuseWrites_ = false;
};

// A prepared statement with positional parameters (1-based, as in SQL "?"). Values are bound, never written
// into the SQL text.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, int64_t value);
    SqliteStatement& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
    SqliteStatement& Bind(int index, bool value) { return Bind(index, static_cast<int64_t>(value)); }
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
    SqliteStatement& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
    // SQL NULL when the value is absent.
    SqliteStatement& Bind(int index, const std::optional<int64_t>& value);

    // True while a row is there to read; false when done. Throws on failure.
    bool Step();
    // Steps a statement that returns no rows.
    void Run();
    // Back to the start with the bound values cleared.
    void Reset();

    int Columns() const;
    int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    SqliteDatabase& db_;
    sqlite3_stmt* statement_ = nullptr;
    std::string sql_;
};

// BEGIN IMMEDIATE on construction (the write lock at once, so two writers never deadlock), or a plain BEGIN
// for a transaction that only reads (one snapshot of the file, beside the writer); ROLLBACK on destruction
// unless Commit ran. Nothing of a rolled-back transaction reaches the file.
class SqliteTransaction {
public:
    enum class Kind { Write, Read };
    explicit SqliteTransaction(SqliteDatabase& db, Kind kind = Kind::Write);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void Commit();

private:
    SqliteDatabase& db_;
    bool done_ = false;
};

}  // namespace server
