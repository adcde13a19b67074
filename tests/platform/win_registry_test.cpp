// The registry on HKEY_CURRENT_USER: keys made and opened without regard to
// case, values that keep their type and bytes through the file, Windows' size
// rules, handles and access rights, reading the file back after setHome, and
// failures that leave both the file and the keys as they were.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/win_fixture.h"

namespace {

// Builds a string from a literal with its embedded NULs kept. N counts the literal's own
// terminating NUL, so N - 1 drops only that one: bytes("a\0b\0") gives the four bytes a, NUL, b,
// NUL.
template <size_t N>
std::string bytes(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

// Lays the value out least significant byte first, as a REG_DWORD is stored. For example,
// dword(0x2A) gives the bytes 2A 00 00 00.
std::string dword(DWORD value) {
  std::string out;
  // The shift binds tighter than the mask, so each step takes byte i of the value.
  for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
  return out;
}

// Views the string's bytes as the data pointer the Reg* calls take. The pointer is valid only
// while that string lives, so callers keep the string alive across the call.
const uint8_t* data(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

// Every test must close each key it opens. TearDown compares the open-key count with the one taken
// in SetUp and fails the test if they differ.
class Registry : public WinstubTest {
 protected:
  void SetUp() override {
    WinstubTest::SetUp();
    // The count is taken after the base SetUp, so the TearDown comparison covers only handles this
    // test opens.
    keysBefore_ = winstub::openRegistryKeys();
  }
  void TearDown() override {
    EXPECT_EQ(winstub::openRegistryKeys(), keysBefore_) << "registry handles left open";
    WinstubTest::TearDown();
  }

  // The file that holds the registry of the current home. Tests read it to check that a refused
  // change left it as it was, and write it to feed the reader by hand.
  std::string file() const { return home_ + "/registry.ini"; }

  // Opens (creating) a key below HKEY_CURRENT_USER; null on failure.
  static HKEY create(const char* path, DWORD access = KEY_ALL_ACCESS, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    // The disposition may be null. Tests pass it only when they check whether the key was made or
    // already existed.
    LONG error = RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                                 &key, disposition);
    // This uses EXPECT rather than ASSERT because gtest's ASSERT needs a void function. On failure
    // the test goes on with a null key and the failing path is shown.
    EXPECT_EQ(error, ERROR_SUCCESS) << path;
    return key;
  }

  static LONG open(HKEY parent, const char* path, HKEY* key, DWORD access = KEY_ALL_ACCESS) {
    *key = reinterpret_cast<HKEY>(uintptr_t{0xBAD});  // must be cleared on failure
    // The non-null fill lets a test see that a refused open writes nullptr back. Both a null path
    // and an empty path open the parent itself as a new handle.
    return RegOpenKeyExA(parent, path, 0, access, key);
  }

  static LONG set(HKEY key, const char* name, DWORD type, const std::string& value) {
    // The stored size is exactly the string's length. A REG_SZ keeps a terminating NUL only if the
    // string holds one: "abc" is stored as three bytes, bytes("abc\0") as four.
    return RegSetValueExA(key, name, 0, type, data(value), static_cast<DWORD>(value.size()));
  }

  // The whole value through the Windows calls: asks the size, then reads.
  static LONG query(HKEY key, const char* name, DWORD* type, std::string* value) {
    DWORD size = 0;
    // The first call passes no buffer, so only the type and the size needed come back.
    LONG error = RegQueryValueExA(key, name, nullptr, type, nullptr, &size);
    // A missing value returns here and leaves *value untouched.
    if (error != ERROR_SUCCESS) return error;
    value->assign(size, '\0');
    // The second call fills the buffer sized from the first call.
    error = RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<uint8_t*>(value->data()), &size);
    // The size reported by the filling call must equal the size asked for, so the value has no
    // slack and no shortfall.
    EXPECT_EQ(size, value->size());
    return error;
  }

  // The values and keys the failure test touches, as one comparable text.
  static std::string snapshot() {
    // The result is built as 'type:bytes' or 'absent' for each value, then 'key' or 'no key' for
    // each path, each entry ended by '|'. Two snapshots are equal only if every one of these
    // agrees.
    std::string out;
    const char* const values[][2] = {
        {"Software\\Orvanta", "Keep"}, {"Software\\Orvanta", "Added"}, {"Software\\Other", "x"}};
    for (const auto& [key, name] : values) {
      DWORD type = 0;
      std::string value;
      // registryValue reads by key path and name with no handle, so the snapshot opens nothing for
      // the values.
      out += winstub::registryValue(key, name, &type, &value) ? std::to_string(type) + ":" + value : "absent";
      out += "|";
    }
    for (const char* path : {"Software\\Orvanta\\New\\Deep", "Software\\Other"}) {
      HKEY key;
      // The key is opened read-only just to learn whether it exists. It is closed at once so the
      // handle count checked in TearDown stays even.
      bool exists = RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) == ERROR_SUCCESS;
      if (exists) RegCloseKey(key);
      out += exists ? "key|" : "no key|";
    }
    return out;
  }

  // The number of open registry keys when SetUp finished.
  size_t keysBefore_ = 0;
};

TEST_F(Registry, KeysAreMadeAlongThePathAndFoundInAnyCase) {
  HKEY key;
  // A missing key answers ERROR_FILE_NOT_FOUND, and the helper's non-null fill must come back as
  // nullptr.
  EXPECT_EQ(open(HKEY_CURRENT_USER, "Software\\Orvanta\\Plotter", &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  EXPECT_FALSE(std::filesystem::exists(file())) << "looking makes nothing";

  DWORD disposition = 0;
  // The create makes the missing parents Software and Software\Orvanta along the way, as the open
  // of the parent below shows.
  HKEY plotter = create("Software\\Orvanta\\Plotter", KEY_ALL_ACCESS, &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  // Different case and a trailing backslash still name the same key, so the disposition reports
  // that an existing key was opened.
  HKEY again = create("SOFTWARE\\orvanta\\PLOTTER\\", KEY_ALL_ACCESS, &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  EXPECT_NE(again, plotter) << "each open is its own handle";

  HKEY orvanta, throughParent, self, empty;
  ASSERT_EQ(open(HKEY_CURRENT_USER, "software\\ORVANTA", &orvanta), ERROR_SUCCESS) << "the parent was made too";
  ASSERT_EQ(open(orvanta, "plotter", &throughParent), ERROR_SUCCESS);
  // A null subkey and an empty one both reopen the key itself as a separate handle. That is why
  // self and empty count among the seven handles below.
  ASSERT_EQ(open(plotter, nullptr, &self), ERROR_SUCCESS);
  ASSERT_EQ(open(plotter, "", &empty), ERROR_SUCCESS);
  // The value is set through one handle and then read below through four others, under a name
  // spelled in different case.
  ASSERT_EQ(set(plotter, "Speed", REG_DWORD, dword(40)), ERROR_SUCCESS);
  for (HKEY same : {again, throughParent, self, empty}) {
    DWORD type;
    std::string value;
    EXPECT_EQ(query(same, "SPEED", &type, &value), ERROR_SUCCESS);
    EXPECT_EQ(value, dword(40));
  }

  HKEY pen = nullptr;
  // The key is created relative to a non-root handle, with options 0, and the missing middle key
  // Pens is made on the way.
  ASSERT_EQ(RegCreateKeyExA(orvanta, "Pens\\Pen1", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &pen, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  // Seven handles are open here: plotter, again, orvanta, throughParent, self, empty and pen.
  EXPECT_EQ(winstub::openRegistryKeys(), keysBefore_ + 7);
  for (HKEY opened : {plotter, again, orvanta, throughParent, self, empty, pen})
    EXPECT_EQ(RegCloseKey(opened), ERROR_SUCCESS);
  // The key made below a handle is found again from the root after every handle is closed, with
  // its path in different case.
  EXPECT_EQ(open(HKEY_CURRENT_USER, "Software\\Orvanta\\pens\\PEN1", &pen), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(pen), ERROR_SUCCESS);
}

TEST_F(Registry, HandlesAreCheckedOnEveryCall) {
  // Closing the key right away makes it a stale handle for the loop below.
  HKEY key = create("Software\\Orvanta");
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // A predefined root other than HKEY_CURRENT_USER. Every call below refuses it as an invalid
  // handle.
  const HKEY otherRoot = reinterpret_cast<HKEY>(uintptr_t{0x80000002u});
  for (HKEY bad : {key, otherRoot, static_cast<HKEY>(nullptr)}) {
    // The trace prints the handle's value, so a failure shows which of the three bad handles it
    // came from.
    SCOPED_TRACE(reinterpret_cast<uintptr_t>(bad));
    HKEY result;
    EXPECT_EQ(open(bad, "x", &result), ERROR_INVALID_HANDLE);
    // The helper's non-null fill must be cleared even when it is the handle, not the path, that is
    // refused.
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(RegCreateKeyExA(bad, "x", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &result, nullptr),
              ERROR_INVALID_HANDLE);
    EXPECT_EQ(set(bad, "v", REG_DWORD, dword(1)), ERROR_INVALID_HANDLE);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(bad, "v", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    // Closing a handle that is already closed fails too, so a double close is reported.
    EXPECT_EQ(RegCloseKey(bad), ERROR_INVALID_HANDLE);
  }
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS) << "the predefined key may be closed, and stays";
  // HKEY_CURRENT_USER still passes the handle check after its close. These two calls fail only on
  // their null out-pointers, with ERROR_INVALID_PARAMETER rather than ERROR_INVALID_HANDLE.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Orvanta", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "x", 0, nullptr, 0, KEY_READ, nullptr, nullptr, nullptr),
            ERROR_INVALID_PARAMETER);
}

TEST_F(Registry, InvalidKeyPathsAreRefused) {
  struct Row {
    const char* name;
    std::string path;
    LONG error;
  };
  // A key name may be 255 bytes but not 256. A path may not start with a backslash, hold an empty
  // component or hold a control character. Brackets, quotes, '=', ';', '@' and non-ASCII bytes are
  // accepted and must survive the file.
  const Row rows[] = {
      {"leading backslash", "\\Software", ERROR_INVALID_PARAMETER},
      {"empty name inside", "Software\\\\Orvanta", ERROR_INVALID_PARAMETER},
      {"name of 256 bytes", "Software\\" + std::string(256, 'n'), ERROR_INVALID_PARAMETER},
      {"control character", "Software\\tab\there", ERROR_INVALID_PARAMETER},
      {"name of 255 bytes", "Software\\" + std::string(255, 'n'), ERROR_SUCCESS},
      {"odd but printable", "Software\\ [x] \"y\" = ;z @ Ünïcode", ERROR_SUCCESS},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HKEY key;
    // For a path that is allowed, the key does not exist yet, so the open gets
    // ERROR_FILE_NOT_FOUND instead of the row's ERROR_SUCCESS.
    EXPECT_EQ(open(HKEY_CURRENT_USER, row.path.c_str(), &key), row.error ? row.error : ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, row.path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              row.error);
    if (row.error == ERROR_SUCCESS) {
      EXPECT_EQ(set(key, "v", REG_DWORD, dword(7)), ERROR_SUCCESS);
      EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
      // setHome drops what is in memory and rereads the file, so the next read checks the key as
      // the file wrote it. The name is asked as "V" against the stored "v".
      winstub::setHome(home_.c_str());  // read back from the file
      DWORD value = 0;
      EXPECT_TRUE(winstub::registryDword(row.path, "V", &value));
      EXPECT_EQ(value, 7u);
    } else {
      // A refused create must leave the key pointer null.
      EXPECT_EQ(key, nullptr);
    }
  }
  HKEY key;
  // A null path is refused for a create, while for an open it names the parent itself.
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, nullptr, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_INVALID_PARAMETER);
  DWORD ignored;
  // The direct reader also refuses a path with an empty component. It must not treat it as
  // Software\Orvanta.
  EXPECT_FALSE(winstub::registryDword("Software\\\\Orvanta", "v", &ignored));
}

// Values chosen to reach every form the file can hold them in.
struct StoredValue {
  // The label names the case in traces. The name may be empty, meaning the default value. The type
  // and the raw bytes must come back exactly as set.
  const char* label;
  std::string name;
  DWORD type;
  std::string value;
};

// A REG_SZ that does not end in a single NUL, and the types with no form of their own, are written
// as hex(type) bytes, as the file-format test shows with hex(1) and hex(3). That is how "Unended",
// "Inner", "Short" and type 11 keep their number and bytes.
const StoredValue kValues[] = {
    {"dword", "Count", REG_DWORD, dword(42)},
    {"dword with every bit", "All", REG_DWORD, dword(0xFFFFFFFFu)},
    {"string with escapes", "Label", REG_SZ, bytes("ZRV318 \"Orvanta\" C:\\x\\ [a]=b\n\ttab \x7f \xC3\xA9\0")},
    {"empty string", "Empty", REG_SZ, bytes("\0")},
    {"string without its NUL", "Unended", REG_SZ, "abc"},
    {"string with a NUL inside", "Inner", REG_SZ, bytes("a\0b\0")},
    {"binary", "Blob", REG_BINARY, bytes("\0\x01\xFF\x7F\"\\")},
    {"empty binary", "Nothing", REG_BINARY, ""},
    {"dword of the wrong length through another type", "Short", REG_NONE, "\x01\x02\x03"},
    {"any other type", "Qword", 11, bytes("\x01\0\0\0\0\0\0\x80")},
    {"default value", "", REG_SZ, bytes("default\0")},
    {"a name that looks like the default", "@", REG_DWORD, dword(1)},
    {"a name with quotes, escapes and blanks", " \"q\" \\ = x\x01 ", REG_SZ, bytes("y\0")},
};

TEST_F(Registry, ValuesKeepTheirTypeAndBytesThroughTheFile) {
  // The key name holds " ]x[", so the section header that names it in the file must escape or
  // otherwise hold brackets.
  const char kKey[] = "Software\\Orvanta ]x[\\Settings";
  HKEY key = create(kKey);
  for (const StoredValue& stored : kValues)
    ASSERT_EQ(set(key, stored.name.c_str(), stored.type, stored.value), ERROR_SUCCESS) << stored.label;
  // Pass 0 reads what the calls keep in memory. The setHome at the end of pass 0 makes pass 1 read
  // what was parsed back from the file. The handle opened before the reload must still work after
  // it.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "as set" : "read back from the file");
    for (const StoredValue& stored : kValues) {
      SCOPED_TRACE(stored.label);
      // The sentinel type makes a query that does not write the type fail the check.
      DWORD type = 0xDEAD;
      std::string value;
      EXPECT_EQ(query(key, stored.name.c_str(), &type, &value), ERROR_SUCCESS);
      EXPECT_EQ(type, stored.type);
      EXPECT_EQ(value, stored.value);
      std::string direct;
      // The same value is read a second way, by path and name without a handle, and it must agree
      // byte for byte.
      EXPECT_TRUE(winstub::registryValue(kKey, stored.name, &type, &direct));
      EXPECT_EQ(direct, stored.value);
    }
    winstub::setHome(home_.c_str());
  }
  DWORD type;
  std::string value;
  // A null name reads the default value, the one stored under the empty name.
  EXPECT_EQ(query(key, nullptr, &type, &value), ERROR_SUCCESS) << "null names the default value too";
  EXPECT_EQ(value, bytes("default\0"));
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(Registry, ValueNamesIgnoreCaseAndKeepTheirFirstSpelling) {
  HKEY key = create("Software\\Orvanta");
  EXPECT_EQ(set(key, "Speed", REG_DWORD, dword(1)), ERROR_SUCCESS);
  // The second set, in other case, replaces both the type and the bytes of the same value.
  EXPECT_EQ(set(key, "SPEED", REG_SZ, bytes("fast\0")), ERROR_SUCCESS);
  DWORD type;
  std::string value;
  EXPECT_EQ(query(key, "speed", &type, &value), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(value, bytes("fast\0"));
  std::string text = readFile(file());
  // The name keeps the spelling of its first set. A REG_SZ ending in its NUL is written as quoted
  // text with the NUL dropped.
  EXPECT_NE(text.find("\"Speed\"=sz:\"fast\"\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("SPEED"), std::string::npos) << text;
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(Registry, QueryFollowsTheSizeRules) {
  HKEY key = create("Software\\Orvanta");
  // Eight bytes: seven letters and the terminating NUL.
  const std::string stored = bytes("Orvanta\0");
  ASSERT_EQ(set(key, "Name", REG_SZ, stored), ERROR_SUCCESS);

  DWORD type = 0, size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, stored.size());
  // With no pointer to fill at all, the call only tells whether the value exists.
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS) << "is it there?";

  // Capacities run from 0 to 10, below, at and above the 8 bytes stored. Each buffer has 4 extra
  // '#' bytes to catch any write past the capacity given.
  for (DWORD capacity = 0; capacity <= stored.size() + 2; ++capacity) {
    SCOPED_TRACE(capacity);
    std::string buffer(capacity + 4, '#');
    size = capacity;
    type = 0;
    LONG error = RegQueryValueExA(key, "Name", nullptr, &type, reinterpret_cast<uint8_t*>(buffer.data()), &size);
    // On both paths the size comes back as the stored length: the size needed when it does not
    // fit, the size copied when it does.
    EXPECT_EQ(size, stored.size()) << "the size needed or given";
    EXPECT_EQ(type, REG_SZ);
    // For example, a capacity of 7 gets ERROR_MORE_DATA with nothing copied, not even the first 7
    // bytes. A capacity of 9 gets all 8 bytes, and its ninth byte and the 4 guard bytes keep their
    // '#'.
    if (capacity < stored.size()) {
      EXPECT_EQ(error, ERROR_MORE_DATA);
      EXPECT_EQ(buffer, std::string(capacity + 4, '#')) << "nothing written";
    } else {
      EXPECT_EQ(error, ERROR_SUCCESS);
      EXPECT_EQ(buffer.substr(0, stored.size()), stored);
      EXPECT_EQ(buffer.substr(stored.size()), std::string(capacity + 4 - stored.size(), '#'));
    }
  }

  type = 0xDEAD;
  size = 99;
  EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // A null name asks for the default value, which this key never got, so it is missing as well.
  EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(type, 0xDEADu);
  EXPECT_EQ(size, 99u) << "a missing value changes nothing";
  uint8_t buffer[16];
  // A buffer without a size pointer is refused, since the call has no capacity to check against.
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
  DWORD reserved = 0;
  // The reserved argument must be null.
  EXPECT_EQ(RegQueryValueExA(key, "Name", &reserved, nullptr, nullptr, &size), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(Registry, RefusedWritesChangeNothing) {
  HKEY key = create("Software\\Orvanta");
  // Keep=5 is the value every refused write below must leave in place.
  ASSERT_EQ(set(key, "Keep", REG_DWORD, dword(5)), ERROR_SUCCESS);
  HKEY reader = nullptr, writer = nullptr;
  ASSERT_EQ(open(HKEY_CURRENT_USER, "Software\\Orvanta", &reader, KEY_READ), ERROR_SUCCESS);
  ASSERT_EQ(open(HKEY_CURRENT_USER, "Software\\Orvanta", &writer, KEY_WRITE), ERROR_SUCCESS);
  // The file text from before the refused writes. Each row compares against it, so a refused call
  // must not rewrite the file, even with the same content.
  const std::string before = readFile(file());
  struct Row {
    const char* name;
    HKEY key;
    DWORD type;
    const uint8_t* data;
    DWORD size;
    LONG error;
  };
  const std::string four = dword(9);
  const std::string eight = four + four;
  // A REG_DWORD must be exactly 4 bytes. A nonzero size with null data is refused. A KEY_READ
  // handle may not set values.
  const Row rows[] = {
      {"dword of 3 bytes", key, REG_DWORD, data(four), 3, ERROR_INVALID_PARAMETER},
      {"dword of 8 bytes", key, REG_DWORD, data(eight), 8, ERROR_INVALID_PARAMETER},
      {"bytes counted but none given", key, REG_BINARY, nullptr, 4, ERROR_INVALID_PARAMETER},
      {"handle opened to read", reader, REG_DWORD, data(four), 4, ERROR_ACCESS_DENIED},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RegSetValueExA(row.key, "Keep", 0, row.type, row.data, row.size), row.error);
    EXPECT_EQ(readFile(file()), before);
    DWORD value = 0;
    // The value is reread from memory as well as the file, so a refused write must not have
    // changed it there either.
    EXPECT_TRUE(winstub::registryDword("Software\\Orvanta", "Keep", &value));
    EXPECT_EQ(value, 5u);
  }
  DWORD size = 0;
  // KEY_WRITE carries no right to query, so even a size-only query is refused.
  EXPECT_EQ(RegQueryValueExA(writer, "Keep", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED)
      << "a handle opened to write cannot read";
  EXPECT_EQ(set(writer, "Keep", REG_DWORD, dword(6)), ERROR_SUCCESS);
  // Null data is accepted when the size is also zero, giving an empty REG_BINARY value.
  EXPECT_EQ(RegSetValueExA(key, "Nothing", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS) << "no bytes, none given";
  for (HKEY opened : {key, reader, writer}) EXPECT_EQ(RegCloseKey(opened), ERROR_SUCCESS);
}

TEST_F(Registry, EachPrefixHasItsOwnRegistry) {
  // setRegistryValue writes by path without a handle, making the key and value in the current
  // home's registry.
  ASSERT_TRUE(winstub::setRegistryValue("Software\\Orvanta", "Pen", REG_DWORD, dword(3)));
  HKEY key = create("Software\\Orvanta");
  std::string otherHome = home_ + "-other";
  std::filesystem::create_directories(otherHome);
  // Switching the home switches to a different registry file, which has no such key.
  winstub::setHome(otherHome.c_str());
  DWORD value = 0;
  EXPECT_FALSE(winstub::registryDword("Software\\Orvanta", "Pen", &value));
  HKEY missing;
  EXPECT_EQ(open(HKEY_CURRENT_USER, "Software\\Orvanta", &missing), ERROR_FILE_NOT_FOUND);
  DWORD size = 0;
  // The handle opened under the first home stays valid but names a key absent here. The answer is
  // ERROR_KEY_DELETED, not ERROR_INVALID_HANDLE.
  EXPECT_EQ(RegQueryValueExA(key, "Pen", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED)
      << "the key is not in this prefix";

  winstub::setHome(home_.c_str());
  // Back in the first home, the value is found again from its file, asked in different case.
  EXPECT_TRUE(winstub::registryDword("software\\orvanta", "PEN", &value));
  EXPECT_EQ(value, 3u);
  EXPECT_EQ(RegQueryValueExA(key, "Pen", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  std::filesystem::remove_all(otherHome);
}

TEST_F(Registry, TheFileIsReadableAndStable) {
  // Do not change: stored in files. A prefix written by one build is read by the next.
  ASSERT_TRUE(winstub::setRegistryValue("Software\\Orvanta\\Plotter", "Speed", REG_DWORD, dword(0x2A)));
  // A REG_SZ ending in one NUL is written as sz: with quotes and backslashes escaped by a
  // backslash and the NUL dropped.
  ASSERT_TRUE(winstub::setRegistryValue("Software\\Orvanta\\Plotter", "Port", REG_SZ, bytes("C:\\spool\\\"a\"\0")));
  // The default value's empty name is written as '@', and REG_BINARY as hex(3) followed by bytes
  // in lowercase, comma-separated.
  ASSERT_TRUE(winstub::setRegistryValue("Software\\Orvanta\\Plotter", "", REG_BINARY, bytes("\x01\0\xFF")));
  // A newline in a name is written as \x0a. A REG_SZ without its NUL cannot be written as sz:, so
  // it goes out as hex(1) bytes.
  ASSERT_TRUE(winstub::setRegistryValue("Software\\Orvanta", "Line\nbreak", REG_SZ, "raw"));
  EXPECT_EQ(readFile(file()),
            "; HKEY_CURRENT_USER of the stand-in machine, rewritten whole on every change\n"
            "\n[]\n"
            "\n[Software]\n"
            "\n[Software\\Orvanta]\n"
            "\"Line\\x0abreak\"=hex(1):72,61,77\n"
            "\n[Software\\Orvanta\\Plotter]\n"
            "\"Speed\"=dword:0000002a\n"
            "\"Port\"=sz:\"C:\\\\spool\\\\\\\"a\\\"\"\n"
            "@=hex(3):01,00,ff\n");
}

TEST_F(Registry, ReadsAHandWrittenFileAndSkipsWhatItCannotRead) {
  // The file is written by hand with CR LF line ends, which the reader must accept. Each bad line
  // is skipped on its own and the lines around it still load.
  writeFile(file(),
            "; comment\r\n"
            "\"orphan\"=dword:00000001\r\n"
            "[Software\\Orvanta]\r\n"
            "\"Good\"=dword:0000000A\r\n"
            "\"BadDigits\"=dword:0000000g\r\n"
            "\"ShortDword\"=dword:0001\r\n"
            "\"Unclosed\"=sz:\"abc\r\n"
            "\"OddHex\"=hex(3):0,1\r\n"
            "\"TrailingComma\"=hex(3):01,\r\n"
            "\"BadEscape\"=sz:\"\\x4\"\r\n"
            "no equals sign\r\n"
            "[software\\ORVANTA]\r\n"
            "\"Merged\"=sz:\"yes\"\r\n"
            "[Software\\\\Broken]\r\n"
            "\"Lost\"=dword:00000001\r\n"
            "[Unclosed\r\n"
            "\"AlsoLost\"=dword:00000001\r\n"
            "[Deep\\Key]\r\n"
            "\"Last\"=hex(3):\r\n");
  winstub::setHome(home_.c_str());
  DWORD value = 0;
  // 0000000A in capitals is read, giving 10, and the value name matches in any case.
  EXPECT_TRUE(winstub::registryDword("Software\\Orvanta", "good", &value));
  EXPECT_EQ(value, 10u);
  std::string text;
  // Two sections whose names differ only in case are one key, so values from the later section add
  // to it. A null type pointer is allowed.
  EXPECT_TRUE(winstub::registryValue("Software\\Orvanta", "Merged", nullptr, &text)) << "sections of one key merge";
  EXPECT_EQ(text, bytes("yes\0"));
  // 'hex(3):' with no bytes is an empty REG_BINARY value, read even on the last line of the file.
  EXPECT_TRUE(winstub::registryValue("Deep\\Key", "Last", nullptr, &text));
  EXPECT_EQ(text, "");
  // Each of these lines breaks a rule of the format: a non-hex digit, a dword of fewer than 8
  // digits, a string with no closing quote, single hex digits, a trailing comma, and a \x escape
  // with one digit.
  for (const char* unread : {"BadDigits", "ShortDword", "Unclosed", "OddHex", "TrailingComma", "BadEscape"})
    EXPECT_FALSE(winstub::registryValue("Software\\Orvanta", unread, nullptr, nullptr)) << unread;
  // A value line before any section belongs to no key; it is not put in the root.
  EXPECT_FALSE(winstub::registryValue("", "orphan", nullptr, nullptr));
  // A section header without its ']' is refused. The values under it are dropped rather than added
  // to the section before.
  EXPECT_FALSE(winstub::registryValue("Unclosed", "AlsoLost", nullptr, nullptr));
  HKEY deep;
  EXPECT_EQ(open(HKEY_CURRENT_USER, "Deep", &deep), ERROR_SUCCESS) << "a key's parents are made";
  EXPECT_EQ(RegCloseKey(deep), ERROR_SUCCESS);
}

TEST_F(Registry, ATruncatedFileGivesOnlyWholeValues) {
  HKEY key = create("Software\\Orvanta");
  // 0 here is ERROR_SUCCESS.
  for (const StoredValue& stored : kValues) ASSERT_EQ(set(key, stored.name.c_str(), stored.type, stored.value), 0);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  const std::string whole = readFile(file());
  // Each entry is one past a value line's '\n', the shortest file length that holds that line
  // whole.
  std::vector<size_t> lineEnds;  // just past each value's line end, in the order of kValues
  for (size_t start = 0; start < whole.size();) {
    size_t end = whole.find('\n', start) + 1;
    // Lines starting with '"' or '@' are value lines. Section headers, blank lines and the ';'
    // header are passed over.
    if (whole[start] == '"' || whole[start] == '@') lineEnds.push_back(end);
    start = end;
  }
  // This relies on the file listing the values in the order they were set, one line each, in the
  // single section of Software\Orvanta.
  ASSERT_EQ(lineEnds.size(), std::size(kValues));
  for (size_t length = 0; length <= whole.size(); ++length) {
    SCOPED_TRACE(length);
    // Every prefix of the file is written and reloaded, from empty to whole.
    writeFile(file(), whole.substr(0, length));
    winstub::setHome(home_.c_str());
    for (size_t i = 0; i < std::size(kValues); ++i) {
      const StoredValue& stored = kValues[i];
      SCOPED_TRACE(stored.label);
      DWORD type = 0;
      std::string value;
      // For example, if a value's line ends one byte before offset 120, lengths up to 119 must not
      // find it and 120 onward must. A line cut just before its newline counts as absent even if
      // it would parse. ASSERT stops the run at the first mismatch instead of repeating it for
      // every later length.
      ASSERT_EQ(winstub::registryValue("Software\\Orvanta", stored.name, &type, &value), length >= lineEnds[i]);
      if (length < lineEnds[i]) continue;
      EXPECT_EQ(type, stored.type);
      EXPECT_EQ(value, stored.value);
    }
  }
}

TEST_F(Registry, FailedChangesLeaveTheFileAndTheKeys) {
  // A failure switch is set at each of these sites in turn: the key-making step, the value-setting
  // step and the write of the file.
  const char* const sites[] = {"RegCreateKey", "RegSetValue", "RegistryWrite"};
  for (const char* site : sites) {
    SCOPED_TRACE(site);
    bool fired = true;
    // n rises until the armed site no longer fires within one round. That shows every call that
    // reaches the site failing once, in turn.
    for (int n = 1; fired; ++n) {
      SCOPED_TRACE(n);
      std::filesystem::remove(file());
      winstub::setHome(home_.c_str());
      // Each round starts from a fresh file holding only Keep=1, written before any switch is
      // armed.
      ASSERT_TRUE(winstub::setRegistryValue("Software\\Orvanta", "Keep", REG_DWORD, dword(1)));
      // Old switches are cleared and their counts reset first, so the setup write above does not
      // count toward n.
      winstub::clearFailures();
      winstub::failAfter(site, n, false);
      // A failed file write answers ERROR_WRITE_FAULT. A failure at either of the other two sites
      // answers ERROR_ACCESS_DENIED.
      const LONG expected = std::string(site) == "RegistryWrite" ? ERROR_WRITE_FAULT : ERROR_ACCESS_DENIED;

      std::string before = readFile(file());
      HKEY deep = nullptr;
      // This create has to make both New and Deep. A failure partway must undo the whole path, not
      // only its last key.
      LONG error = RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Orvanta\\New\\Deep", 0, nullptr, 0, KEY_ALL_ACCESS,
                                   nullptr, &deep, nullptr);
      if (error != ERROR_SUCCESS) {
        EXPECT_EQ(error, expected);
        EXPECT_EQ(deep, nullptr);
        EXPECT_EQ(readFile(file()), before);
        HKEY made;
        EXPECT_EQ(open(HKEY_CURRENT_USER, "Software\\Orvanta\\New", &made), ERROR_FILE_NOT_FOUND)
            << "no key of the path is left";
      } else {
        EXPECT_EQ(RegCloseKey(deep), ERROR_SUCCESS);
      }

      HKEY key;
      ASSERT_EQ(open(HKEY_CURRENT_USER, "Software\\Orvanta", &key), ERROR_SUCCESS);
      struct Write {
        const char* name;
        DWORD type;
        std::string value;
      };
      const Write writes[] = {{"Keep", REG_DWORD, dword(2)}, {"Added", REG_SZ, bytes("new\0")}};
      // One write overwrites an existing value and one adds a new one. On failure each must leave
      // the earlier type and bytes, or the absence of the value, as they were.
      for (const Write& write : writes) {
        before = readFile(file());
        DWORD typeBefore = 0;
        std::string valueBefore;
        bool existed = winstub::registryValue("Software\\Orvanta", write.name, &typeBefore, &valueBefore);
        error = set(key, write.name, write.type, write.value);
        if (error == ERROR_SUCCESS) continue;
        EXPECT_EQ(error, expected);
        EXPECT_EQ(readFile(file()), before);
        DWORD type = 0;
        std::string value;
        EXPECT_EQ(winstub::registryValue("Software\\Orvanta", write.name, &type, &value), existed);
        EXPECT_EQ(value, valueBefore);
        EXPECT_EQ(type, typeBefore);
      }
      EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

      before = readFile(file());
      // The direct writer reports failure as false with the error in GetLastError, and it must
      // leave neither the key nor the value behind.
      if (!winstub::setRegistryValue("Software\\Other", "x", REG_DWORD, dword(1))) {
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(expected));
        EXPECT_EQ(readFile(file()), before);
        EXPECT_FALSE(winstub::registryValue("Software\\Other", "x", nullptr, nullptr));
        HKEY other;
        EXPECT_EQ(open(HKEY_CURRENT_USER, "Software\\Other", &other), ERROR_FILE_NOT_FOUND);
      }
      // Whether the switch fired is read only after all three kinds of change have run.
      fired = winstub::failureFired();
      winstub::clearFailures();

      // The in-memory state is taken before the reload and compared with what the file gives after
      // it. A failure that changed memory but not the file, or the reverse, shows up here.
      const std::string inMemory = snapshot();
      winstub::setHome(home_.c_str());
      EXPECT_EQ(snapshot(), inMemory) << "what the calls left in memory is what the file holds";
      // After the round the home holds only registry.ini and drive_c.
      for (const auto& entry : std::filesystem::directory_iterator(home_)) {
        std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "registry.ini" || name == "drive_c") << name << ": no temporary file left behind";
      }
    }
  }
}

TEST_F(Registry, FailedLookupsAnswerAccessDenied) {
  ASSERT_TRUE(winstub::setRegistryValue("Software\\Orvanta", "Keep", REG_DWORD, dword(1)));
  HKEY key = create("Software\\Orvanta");
  // With the third argument true, a lookup fails with ERROR_ACCESS_DENIED, and the open still
  // clears its out-pointer.
  winstub::failAfter("RegOpenKey", 1, true);
  HKEY opened;
  EXPECT_EQ(open(HKEY_CURRENT_USER, "Software\\Orvanta", &opened), ERROR_ACCESS_DENIED);
  EXPECT_EQ(opened, nullptr);
  winstub::failAfter("RegQueryValue", 1, true);
  DWORD type = 0xDEAD, size = 99;
  // A refused query leaves the type and size sentinels untouched.
  EXPECT_EQ(RegQueryValueExA(key, "Keep", nullptr, &type, nullptr, &size), ERROR_ACCESS_DENIED);
  EXPECT_EQ(type, 0xDEADu);
  EXPECT_EQ(size, 99u);
  // The switches are cleared before the close so that none is still armed when the test ends.
  winstub::clearFailures();
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(Registry, AFileThatCannotBeReadIsNeverReplaced) {
  // The registry path is made a directory, so it exists but cannot be read as a file.
  std::filesystem::create_directories(file());  // exists, but is no file
  winstub::setHome(home_.c_str());
  HKEY key = nullptr;
  // A registry that could not be loaded takes no changes. Writing would replace whatever stands at
  // the path.
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(key, nullptr);
  EXPECT_FALSE(winstub::setRegistryValue("Software", "x", REG_DWORD, dword(1)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // The directory is still there, so no write replaced it.
  EXPECT_TRUE(std::filesystem::is_directory(file()));
}

TEST_F(Registry, DirectReadsCheckTheType) {
  ASSERT_TRUE(winstub::setRegistryValue("Software\\Orvanta", "Count", REG_DWORD, dword(7)));
  ASSERT_TRUE(winstub::setRegistryValue("Software\\Orvanta", "Text", REG_SZ, bytes("7\0")));
  // A REG_BINARY of exactly four bytes is still not a DWORD for the direct reader, which checks
  // the type and not just the length.
  ASSERT_TRUE(winstub::setRegistryValue("Software\\Orvanta", "Four", REG_BINARY, dword(7)));
  DWORD value = 99;
  // The output keeps its sentinel 99 on every false answer: wrong type, wrong type of the right
  // size, and a missing value.
  for (const char* notDword : {"Text", "Four", "Missing"}) {
    EXPECT_FALSE(winstub::registryDword("Software\\Orvanta", notDword, &value)) << notDword;
    EXPECT_EQ(value, 99u) << "unchanged on false";
  }
  EXPECT_FALSE(winstub::registryDword("Software\\Missing", "Count", &value));
  // Both the path and the name match in any case.
  EXPECT_TRUE(winstub::registryDword("SOFTWARE\\Orvanta", "count", &value));
  EXPECT_EQ(value, 7u);
  // The direct writer applies the same path rules as the API and reports the refusal through
  // GetLastError.
  EXPECT_FALSE(winstub::setRegistryValue("\\Software", "x", REG_DWORD, dword(1)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
