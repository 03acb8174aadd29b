/*
 * Runs SQL over one SQLite connection and recycles compiled statements by their text. Prepare
 * takes an idle statement out of Idle_ or compiles a new one; the SqliteStatement owns it while
 * values are bound and rows read, and its destructor returns it through GiveBack. Statements must
 * therefore go before their database. SqliteTransaction brackets writes and rolls them back unless
 * Commit got through. Failures are thrown as SqliteError.
 */
#include "service/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace zelqo::service {

namespace {
[[noreturn]] void Fail(sqlite3* db, const char* what) {
  // The text describes the connection's latest failure, so this has to run before another call on
  // it. The handle is null only when SQLite could not allocate one.
  throw SqliteError(std::string(what) + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}

// Statements of one text kept idle at most: more are in use at once only in nested reads.
constexpr size_t IdlePerText = 4;
}  // namespace

SqliteStatement::SqliteStatement(SqliteDatabase& db, std::string sql, sqlite3_stmt* stmt)
    : Db_(&db), Sql_(std::move(sql)), Stmt_(stmt) {}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : Db_(other.Db_), Sql_(std::move(other.Sql_)), Stmt_(other.Stmt_) {
  // Without this both objects would give the same statement back, and two later users would share
  // it.
  other.Stmt_ = nullptr;
}

SqliteStatement::~SqliteStatement() {
  if (Stmt_ != nullptr) Db_->GiveBack(std::move(Sql_), Stmt_);
}

// Qualified, as a plain Fail would find this member again.
void SqliteStatement::Fail(const char* what) const { zelqo::service::Fail(Db_->Db_, what); }

// Parameters count from 1, while the columns of a row count from 0.
SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
  if (sqlite3_bind_int64(Stmt_, index, value) != SQLITE_OK) Fail("Could not bind a value");
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go before Step.
  if (sqlite3_bind_text(Stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    Fail("Could not bind a value");
  return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, const std::vector<uint8_t>& blob) {
  if (sqlite3_bind_blob64(Stmt_, index, blob.data(), blob.size(), SQLITE_TRANSIENT) != SQLITE_OK)
    Fail("Could not bind a value");
  return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
  if (sqlite3_bind_null(Stmt_, index) != SQLITE_OK) Fail("Could not bind a value");
  return *this;
}

bool SqliteStatement::Step() {
  const int rc = sqlite3_step(Stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail("Could not run a statement");
}

void SqliteStatement::Run() {
  while (Step()) {
  }
}

int64_t SqliteStatement::Int64(int column) const { return sqlite3_column_int64(Stmt_, column); }

// NULL comes back as an empty string; IsNull tells the two apart. The size is asked for after the
// text, since fetching the text may convert the value and change its length.
std::string SqliteStatement::Text(int column) const {
  const auto* text = sqlite3_column_text(Stmt_, column);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text),
                                       static_cast<size_t>(sqlite3_column_bytes(Stmt_, column)))
                         : std::string();
}

std::vector<uint8_t> SqliteStatement::Blob(int column) const {
  const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(Stmt_, column));
  const int size = sqlite3_column_bytes(Stmt_, column);
  return data != nullptr ? std::vector<uint8_t>(data, data + size) : std::vector<uint8_t>();
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(Stmt_, column) == SQLITE_NULL; }

SqliteDatabase::SqliteDatabase(const std::string& path) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &Db_, flags, nullptr) != SQLITE_OK) {
    const std::string message = std::string("Could not open the database '") + path + "': " +
                                (Db_ != nullptr ? sqlite3_errmsg(Db_) : "out of memory");
    // A failed open can still leave a handle, and the destructor does not run when the constructor
    // throws. The message is built first because its text belongs to the handle.
    sqlite3_close(Db_);
    throw SqliteError(message);
  }
  sqlite3_busy_timeout(Db_, 5000);
  Execute("PRAGMA foreign_keys = ON");
  // A process killed at any moment leaves each transaction whole or undone, and a committed
  // one on disk.
  Execute("PRAGMA journal_mode = WAL");
  Execute("PRAGMA synchronous = FULL");
}

// Idle statements go first: sqlite3_close refuses to close a connection that still has some.
SqliteDatabase::~SqliteDatabase() {
  for (auto& [sql, statements] : Idle_)
    for (sqlite3_stmt* stmt : statements) sqlite3_finalize(stmt);
  sqlite3_close(Db_);
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
  std::string text(sql);
  {
    std::lock_guard<std::mutex> hold(IdleLock_);
    auto idle = Idle_.find(text);
    if (idle != Idle_.end() && !idle->second.empty()) {
      sqlite3_stmt* stmt = idle->second.back();
      // Taken out while in use, so a nested Prepare of the same text gets another statement.
      idle->second.pop_back();
      return SqliteStatement(*this, std::move(text), stmt);
    }
  }
  sqlite3_stmt* stmt = nullptr;
  // Just the first statement of the text is compiled; anything after it is ignored, unlike in
  // Execute.
  if (sqlite3_prepare_v2(Db_, text.data(), static_cast<int>(text.size()), &stmt, nullptr) != SQLITE_OK)
    Fail(Db_, "Could not prepare a statement");
  return SqliteStatement(*this, std::move(text), stmt);
}

void SqliteDatabase::GiveBack(std::string sql, sqlite3_stmt* stmt) {
  // Reset ends its read of the database; the next use binds every parameter anew.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  {
    std::lock_guard<std::mutex> hold(IdleLock_);
    std::vector<sqlite3_stmt*>& idle = Idle_[std::move(sql)];
    // With four already idle, a fifth is finalized below, after the lock is released.
    if (idle.size() < IdlePerText) {
      idle.push_back(stmt);
      return;
    }
  }
  sqlite3_finalize(stmt);
}

void SqliteDatabase::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(Db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = std::string("Could not run a statement: ") + (error != nullptr ? error : "");
    sqlite3_free(error);
    throw SqliteError(message);
  }
}

int64_t SqliteDatabase::LastInsertId() const { return sqlite3_last_insert_rowid(Db_); }

// IMMEDIATE takes the write lock here, so waiting for another writer happens before any work is
// done. Transactions do not nest.
SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : Db_(db) { Db_.Execute("BEGIN IMMEDIATE"); }

SqliteTransaction::~SqliteTransaction() {
  if (!Done_) {
    try {
      Db_.Execute("ROLLBACK");
    } catch (const SqliteError&) {
      // Nothing more to undo: SQLite already ended the transaction.
    }
  }
}

void SqliteTransaction::Commit() {
  Db_.Execute("COMMIT");
  // Reached only if COMMIT succeeded; otherwise the destructor still rolls back.
  Done_ = true;
}

}  // namespace zelqo::service
