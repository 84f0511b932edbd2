/*
 * Wraps SQLite's C API in owning classes that report failed calls as SqliteError. A statement is
 * prepared in its constructor, filled by the Bind overloads, stepped row by row and finalized on
 * destruction; a transaction sends its BEGIN, COMMIT and ROLLBACK through Exec. Statements and
 * transactions hold a reference to the database, so it must outlive them.
 */
#include "server/Sqlite.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace server {

namespace {

// Reads the connection's latest error, so call it before another call on the same handle replaces
// the message.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw SqliteError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& path) : path_(path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // Copied before the close, because the message belongs to the handle. A failed open can
        // still leave a handle to close, and the destructor does not run when the constructor
        // throws.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError("cannot open " + path + ": " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another writer (a second server on the same file) waits instead of failing at once.
    sqlite3_busy_timeout(db_, 5000);
}

SqliteDatabase::~SqliteDatabase() {
    // SQLite answers busy while a statement on this handle is not finalized. A destructor must not
    // throw, so the failure is only logged.
    if (db_ && sqlite3_close(db_) != SQLITE_OK) {
        engine::Log::Warning("SQLite: closing " + path_ + ": " + sqlite3_errmsg(db_));
    }
}

void SqliteDatabase::Exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw SqliteError(sql.substr(0, 60) + ": " + text);
    }
}

std::optional<int64_t> SqliteDatabase::QueryInt(const std::string& sql) {
    SqliteStatement statement(*this, sql);
    if (!statement.Step()) return std::nullopt;
    return statement.Int(0);
}

int64_t SqliteDatabase::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

int SqliteDatabase::Changes() const { return sqlite3_changes(db_); }

bool SqliteDatabase::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

SqliteStatement::SqliteStatement(SqliteDatabase& db, std::string_view sql) : db_(db), sql_(sql) {
    if (sqlite3_prepare_v2(db.Handle(), sql_.c_str(), static_cast<int>(sql_.size()), &statement_, nullptr) !=
        SQLITE_OK) {
        Fail(db.Handle(), "prepare " + sql_);
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) Fail(db_.Handle(), "bind " + sql_);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before Step.
    if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        Fail(db_.Handle(), "bind " + sql_);
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::optional<int64_t>& value) {
    if (value) return Bind(index, *value);
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) Fail(db_.Handle(), "bind " + sql_);
    return *this;
}

bool SqliteStatement::Step() {
    // Checked before stepping, so a refused write changes nothing. Exec does not pass through
    // here, so BEGIN and COMMIT still run while writes are refused.
    if (db_.RefusesWrites() && !sqlite3_stmt_readonly(statement_)) throw SqliteWriteRefused{};
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    Fail(db_.Handle(), "step " + sql_);
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

void SqliteStatement::Reset() {
    // The result is ignored because it only repeats the failure of the last step. A reset alone
    // would keep the old bindings.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

int SqliteStatement::Columns() const { return sqlite3_column_count(statement_); }

int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::Text(int column) const {
    // The text is fetched before its byte count, since the fetch may convert the value and change
    // its length. SQL NULL comes back as an empty string; IsNull tells the two apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& db, Kind kind) : db_(db) {
    db_.Exec(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

SqliteTransaction::~SqliteTransaction() {
    if (done_) return;
    try {
        db_.Exec("ROLLBACK");
    } catch (const SqliteError& error) {
        // SQLite may have rolled back on its own already (a full disk); nothing more to undo then.
        engine::Log::Warning(std::string("SQLite: ") + error.what());
    }
}

void SqliteTransaction::Commit() {
    db_.Exec("COMMIT");
    // Set only after COMMIT succeeded; if it throws, the destructor still tries a rollback.
    done_ = true;
}

}  // namespace server
