/*
 * Forwards static preference calls to one Store that is held but not owned. Reads test the pointer
 * themselves and fall back silently, while writes go through WriteTarget, which reports the first
 * one lost. SetCurrent must come before any call that is meant to reach a store.
 */
#include "engine/store/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace engine {
namespace {

// Does not dangle after the store is destroyed, because Store's destructor flushes and then clears
// this pointer if it is the current one.
Store* g_current = nullptr;
bool g_reportedMissingStore = false;

// The current store for a write, or nullptr after logging (once) that the write is dropped.
Store* WriteTarget(std::string_view operation, std::string_view key) {
    if (g_current) return g_current;
    if (!g_reportedMissingStore) {
        g_reportedMissingStore = true;
        std::string line = "PlayerPrefs: no store is open; dropping writes (first: ";
        line += operation;
        // DeleteAll and Save pass an empty key, which is left out; SetInt on "coins" ends the line
        // with (first: SetInt "coins").
        if (!key.empty()) line += " \"" + std::string(key) + "\"";
        line += ")";
        Log::Error(line);
    }
    return nullptr;
}

}  // namespace

void PlayerPrefs::SetCurrent(Store* store) {
    g_current = store;
    // Passing nullptr leaves the flag alone, so clearing the store repeatedly does not bring the
    // error line back.
    if (store) g_reportedMissingStore = false;
}

Store* PlayerPrefs::Current() {
    return g_current;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    // Store does not convert between types: a key saved as a float also gives defaultValue here.
    return g_current ? g_current->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return g_current ? g_current->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return g_current ? g_current->GetString(key, defaultValue) : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return g_current && g_current->HasKey(key);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    // Changes only the store's memory and its pending list; the database is written at the next
    // flush.
    if (Store* store = WriteTarget("SetInt", key)) store->SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (Store* store = WriteTarget("SetFloat", key)) store->SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (Store* store = WriteTarget("SetString", key)) store->SetString(key, value);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (Store* store = WriteTarget("DeleteKey", key)) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (Store* store = WriteTarget("DeleteAll", "")) store->DeleteAll();
}

void PlayerPrefs::Save() {
    // A failed flush is not reported to the caller; Store logs it and keeps the changes for the
    // next one.
    if (Store* store = WriteTarget("Save", "")) store->Flush();
}

}  // namespace engine
