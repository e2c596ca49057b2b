#pragma once
// PlayerPrefs: static access to the current Store, so game code reads and writes preferences
// without holding the store. The application opens the Store, makes it current and flushes it.
//
// Without a current store, reads give the defaults and writes are dropped; the first dropped
// write logs one error line (again only after a store has been current in between).
// Main thread only.

#include <string>
#include <string_view>

namespace engine {

class Store;

class PlayerPrefs {
public:
    // Makes store the target of every call (nullptr: none); a destroyed store stops being it.
    static void SetCurrent(Store* store);
    // The current store, or nullptr.
    static Store* Current();

    // Store::GetInt on the current store; defaultValue without one.
    static int GetInt(std::string_view key, int defaultValue = 0);
    // Store::GetFloat on the current store; defaultValue without one.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // Store::GetString on the current store; defaultValue without one.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // Store::HasKey on the current store; false without one.
    static bool HasKey(std::string_view key);

    // Store::SetInt on the current store; dropped without one.
    static void SetInt(std::string_view key, int value);
    // Store::SetFloat on the current store; dropped without one.
    static void SetFloat(std::string_view key, float value);
    // Store::SetString on the current store; dropped without one.
    static void SetString(std::string_view key, std::string_view value);
    // Store::DeleteKey on the current store; dropped without one.
    static void DeleteKey(std::string_view key);
    // Store::DeleteAll on the current store; dropped without one.
    static void DeleteAll();
    // Store::Flush on the current store; dropped without one.
    static void Save();
};

}  // namespace engine
