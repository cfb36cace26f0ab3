/*
 * Checks the credential store against real files: the fixture points the sandbox and the key
 * folder at fresh places, so a test can inspect the item and key files, damage, swap or remove
 * them, and then see which status the next call gives. Because the store reads both files anew
 * each time it opens an item, such changes take effect at once, with no reset between steps. The
 * tests find the files by listing folders, since the names are digests. The last test drives the
 * AES-GCM functions directly, without the fixture.
 */
#include "foundation/Crypto.h"
#include "foundation/Log.h"
#include "foundation/TestHome.h"
#include "security/Keychain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A fresh sandbox and a fresh folder for the sealing keys, apart from it.
class KeychainTest : public ::testing::Test {
protected:
    KeychainTest() {
        keys = home.path() + "-keys";
        sec::setKeyDirectory(keys);
    }
    ~KeychainTest() override {
        std::error_code ec;
        fs::remove_all(keys, ec);
    }

    static ns::Dictionary item(const std::string& account) {
        return {{sec::Class, sec::ClassGenericPassword}, {sec::AttrAccount, account}};
    }
    // query is a copy, so the caller's dictionary stays as it was. withSecret({}, "x") gives a
    // dictionary with nothing but the secret, which is what ItemUpdate takes as its second
    // argument.
    static ns::Dictionary withSecret(ns::Dictionary query, const std::string& secret) {
        query[sec::ValueData] = ns::Data::fromString(secret);
        return query;
    }
    static ns::Dictionary returningData(ns::Dictionary query) {
        query[sec::ReturnData] = true;
        return query;
    }
    std::string itemsFolder() const { return home.path() + "/Library/Keychains"; }
    // directory_iterator throws when the folder is missing, so an item must have been added first.
    // The order of the entries is unspecified.
    std::vector<std::string> itemFiles() const {
        std::vector<std::string> files;
        for (auto& entry : fs::directory_iterator(itemsFolder()))
            files.push_back(entry.path().string());
        return files;
    }
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static unsigned mode(const std::string& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        // Keeps the permission bits and drops the file type, so that a regular file's 0100600
        // compares equal to 0600. If stat fails, the zeroed info gives 0, which matches no
        // expected mode.
        return info.st_mode & 0777;
    }

    // Declared before keys and so built first; the constructor needs its path. It is destroyed
    // after the destructor's body has removed the key folder.
    ns::TestHome home;
    std::string keys;
};

} // namespace

TEST_F(KeychainTest, ItemsAreCreatedReadReplacedAndDeletedWithThePlatformStatusCodes) {
    ns::Value result;
    // Nothing has been added, so the Keychains folder may not exist yet; that too must read as a
    // missing item, not as StatusIO.
    EXPECT_EQ(sec::ItemCopyMatching(returningData(item("user")), &result), sec::StatusItemNotFound);
    EXPECT_EQ(sec::ItemUpdate(item("user"), withSecret({}, "x")), sec::StatusItemNotFound);
    EXPECT_EQ(sec::ItemDelete(item("user")), sec::StatusItemNotFound);

    EXPECT_EQ(sec::ItemAdd(withSecret(item("user"), "first secret")), sec::StatusSuccess);
    EXPECT_EQ(sec::ItemAdd(withSecret(item("user"), "again")), sec::StatusDuplicateItem);
    EXPECT_EQ(sec::ItemCopyMatching(returningData(item("user")), &result), sec::StatusSuccess);
    EXPECT_EQ(result.asData().toString(), "first secret");
    // Without ReturnData the attributes come back, not the secret.
    EXPECT_EQ(sec::ItemCopyMatching(item("user"), &result), sec::StatusSuccess);
    EXPECT_EQ(result[sec::AttrAccount].asString(), "user");

    EXPECT_EQ(sec::ItemUpdate(item("user"), withSecret({}, "second")), sec::StatusSuccess);
    sec::ItemCopyMatching(returningData(item("user")), &result);
    EXPECT_EQ(result.asData().toString(), "second");
    EXPECT_EQ(sec::ItemCopyMatching(returningData(item("other")), &result), sec::StatusItemNotFound);

    EXPECT_EQ(sec::ItemDelete(item("user")), sec::StatusSuccess);
    EXPECT_EQ(sec::ItemCopyMatching(returningData(item("user")), &result), sec::StatusItemNotFound);
}

TEST_F(KeychainTest, QueriesThatNameNoGenericPasswordAreRefused) {
    struct Case {
        const char* what;
        ns::Dictionary query;
    } cases[] = {
        {"no class", {{sec::AttrAccount, "user"}, {sec::ValueData, ns::Data::fromString("s")}}},
        {"another class", {{sec::Class, "cert"}, {sec::ValueData, ns::Data::fromString("s")}}},
        {"account not a text", {{sec::Class, sec::ClassGenericPassword}, {sec::AttrAccount, 7}}},
        {"secret not data", {{sec::Class, sec::ClassGenericPassword}, {sec::ValueData, "clear text"}}},
    };
    for (auto& c : cases)
        EXPECT_EQ(sec::ItemAdd(c.query), sec::StatusParam) << c.what;
    // There is no such item either, so StatusParam here also shows that the missing secret is
    // noticed before the item is looked for.
    EXPECT_EQ(sec::ItemUpdate(item("user"), {}), sec::StatusParam);
}

TEST_F(KeychainTest, FilesHoldNoClearSecretAndArePrivate) {
    const std::string secret = "Sup3r-Secret-Passw0rd";
    ASSERT_EQ(sec::ItemAdd(withSecret(item("KEY_LOGIN_PASSWORD"), secret)), sec::StatusSuccess);
    EXPECT_EQ(mode(itemsFolder()), 0700u);
    auto files = itemFiles();
    ASSERT_EQ(files.size(), 1u); // no temporary file left behind
    std::string bytes = bytesOf(files[0]);
    EXPECT_EQ(bytes.find(secret), std::string::npos);
    // The sealed JSON holds the secret as base64, so contents written unsealed would show this
    // form and not the plain one.
    EXPECT_EQ(bytes.find(ns::Data::fromString(secret).base64EncodedString()), std::string::npos);
    EXPECT_EQ(bytes.find("KEY_LOGIN_PASSWORD"), std::string::npos);
    EXPECT_EQ(files[0].find("KEY_LOGIN_PASSWORD"), std::string::npos);
    EXPECT_EQ(mode(files[0]), 0600u);
    // The key lives outside the sandbox, private too.
    EXPECT_EQ(mode(keys), 0700u);
    size_t keyFiles = 0;
    for (auto& entry : fs::directory_iterator(keys)) {
        EXPECT_EQ(mode(entry.path().string()), 0600u) << entry.path();
        ++keyFiles;
    }
    EXPECT_EQ(keyFiles, 1u);
    // A replaced secret is as private, and replaces the file whole.
    ASSERT_EQ(sec::ItemUpdate(item("KEY_LOGIN_PASSWORD"), withSecret({}, secret + "2")), sec::StatusSuccess);
    files = itemFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(mode(files[0]), 0600u);
    // The new secret begins with the old one, so one search finds either. The key folder lies
    // beside the sandbox and is not walked.
    for (auto& entry : fs::recursive_directory_iterator(home.path())) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(bytesOf(entry.path().string()).find(secret), std::string::npos) << entry.path();
        }
    }
}

TEST_F(KeychainTest, AChangedItemOrAnotherKeyDoesNotOpen) {
    ASSERT_EQ(sec::ItemAdd(withSecret(item("user"), "secret")), sec::StatusSuccess);
    std::string path = itemFiles()[0];
    std::string bytes = bytesOf(path);
    // Flips one bit past the mark: a file has at least 4 + 28 = 32 bytes, so the middle is at
    // index 16 or later and GCM, not the mark check, must refuse it.
    bytes[bytes.size() / 2] ^= 1;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ns::Value result;
    EXPECT_EQ(sec::ItemCopyMatching(returningData(item("user")), &result), sec::StatusDecode);

    // An item's file put under another item's name does not open as that item.
    ASSERT_EQ(sec::ItemUpdate(item("user"), withSecret({}, "secret")), sec::StatusSuccess);
    ASSERT_EQ(sec::ItemAdd(withSecret(item("other"), "other secret")), sec::StatusSuccess);
    auto files = itemFiles();
    ASSERT_EQ(files.size(), 2u);
    // The update rewrote the damaged file under the same name, so path still belongs to "user" and
    // the remaining file to "other".
    for (const auto& file : files)
        if (file != path)
            fs::copy_file(path, file, fs::copy_options::overwrite_existing);
    // The copied bytes are intact and the key is right; what differs is the file name bound in as
    // associated data.
    EXPECT_EQ(sec::ItemCopyMatching(returningData(item("other")), &result), sec::StatusDecode);
    EXPECT_EQ(sec::ItemCopyMatching(returningData(item("user")), &result), sec::StatusSuccess);
    EXPECT_EQ(result.asData().toString(), "secret");
    ASSERT_EQ(sec::ItemDelete(item("other")), sec::StatusSuccess);

    // Sealed under this key, read under a new one (the key folder lost).
    ASSERT_EQ(sec::ItemUpdate(item("user"), withSecret({}, "secret")), sec::StatusSuccess);
    fs::remove_all(keys);
    // The read makes a fresh key in place of the lost one, so the answer is StatusDecode and not
    // StatusIO.
    EXPECT_EQ(sec::ItemCopyMatching(returningData(item("user")), &result), sec::StatusDecode);
}

TEST_F(KeychainTest, AKeyThatCannotBeReadIsKeptNotReplaced) {
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind root";
    ASSERT_EQ(sec::ItemAdd(withSecret(item("user"), "secret")), sec::StatusSuccess);
    std::vector<fs::path> keyFiles(fs::directory_iterator(keys), fs::directory_iterator{});
    ASSERT_EQ(keyFiles.size(), 1u);
    // lstat still finds a file without permissions, so the store sees the key as present and does
    // not write a new one.
    fs::permissions(keyFiles[0], fs::perms::none);
    ns::Value result;
    EXPECT_NE(sec::ItemCopyMatching(returningData(item("user")), &result), sec::StatusSuccess);
    fs::permissions(keyFiles[0], fs::perms::owner_read | fs::perms::owner_write);
    // Opening the item proves the key file still holds the old bytes, since a fresh key could not
    // open it.
    ASSERT_EQ(sec::ItemCopyMatching(returningData(item("user")), &result), sec::StatusSuccess);
    EXPECT_EQ(result.asData().toString(), "secret");
}

TEST_F(KeychainTest, ItemAndKeyFilesThatAreNoPlainFilesOfTheirSizeAreRefusedAndKept) {
    ASSERT_EQ(sec::ItemAdd(withSecret(item("user"), "secret")), sec::StatusSuccess);
    std::string itemFile = itemFiles()[0];
    std::vector<fs::path> keyFiles(fs::directory_iterator(keys), fs::directory_iterator{});
    ASSERT_EQ(keyFiles.size(), 1u);
    std::string keyFile = keyFiles[0].string();
    struct Case {
        const char* name;
        std::string file;
        std::function<void(const std::string&)> spoil;
        const char* reason;
    } cases[] = {
        {"item: a link to /dev/zero", itemFile,
         [](auto& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }, "it is no regular file"},
        {"item: a FIFO", itemFile, [](auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "it is no regular file"},
        {"item: larger than an item may be", itemFile,
         [](auto& p) {
             // Starts with the mark and is one byte over the limit, so its size is the reason for
             // refusal.
             std::ofstream(p) << "KCH1";
             fs::resize_file(p, ns::FileLimit::keychainItem + 1);
         },
         "it is larger than"},
        {"key: a link to /dev/zero", keyFile,
         [](auto& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }, "it is no regular file"},
        {"key: a folder", keyFile, [](auto& p) { fs::create_directory(p); }, "it is a folder"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string kept = c.file + ".kept";
        fs::rename(c.file, kept);
        c.spoil(c.file);
        // A new capture for each case, so lines()[0] belongs to this case. For a key it is the
        // line from readFile, which comes before the one sealingKey adds.
        ns::LogCapture log(true);
        ns::Value result;
        EXPECT_EQ(sec::ItemCopyMatching(returningData(item("user")), &result), sec::StatusIO);
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines()[0].find(c.file + " not read: " + c.reason), std::string::npos)
            << log.lines()[0];
        // The refused file is left as it is (a key is never replaced while it is there).
        EXPECT_TRUE(fs::exists(fs::symlink_status(c.file)));
        fs::remove_all(c.file);
        fs::rename(kept, c.file);
        ASSERT_EQ(sec::ItemCopyMatching(returningData(item("user")), &result), sec::StatusSuccess);
        EXPECT_EQ(result.asData().toString(), "secret");
    }
}

TEST(Crypto, GcmSealsAndRefusesAnyChange) {
    ns::Crypto::Key256 key{};
    key[0] = 1;
    auto plain = ns::Data::fromString("some secret text");
    auto aad = ns::Data::fromString("item");
    auto sealed = ns::Crypto::aes256GCMSeal(key, plain, aad);
    ASSERT_TRUE(sealed);
    // 12 bytes of nonce and 16 of tag: the 16-byte text becomes 44 bytes.
    EXPECT_EQ(sealed->length(), plain.length() + 28);
    EXPECT_NE(*sealed, *ns::Crypto::aes256GCMSeal(key, plain, aad)); // a fresh nonce each time
    EXPECT_EQ(*ns::Crypto::aes256GCMOpen(key, *sealed, aad), plain);
    EXPECT_FALSE(ns::Crypto::aes256GCMOpen(key, *sealed, ns::Data::fromString("other")));
    auto otherKey = key;
    otherKey[31] = 9;
    EXPECT_FALSE(ns::Crypto::aes256GCMOpen(otherKey, *sealed, aad));
    // Five bytes cannot hold even the 28 of nonce and tag; this must be refused, not read past its
    // end.
    EXPECT_FALSE(ns::Crypto::aes256GCMOpen(key, ns::Data::fromString("short"), aad));
    // Any byte changed, of the nonce, the cipher text or the tag.
    for (size_t at = 0; at < sealed->length(); ++at) {
        // Starts from the intact bytes each round, so exactly one bit differs: 44 rounds for this
        // text.
        ns::Data changed = *sealed;
        changed.vector()[at] ^= 0x40;
        EXPECT_FALSE(ns::Crypto::aes256GCMOpen(key, changed, aad)) << "byte " << at;
    }
    // Nothing to hide and nothing bound in still seals and opens.
    auto empty = ns::Crypto::aes256GCMSeal(key, ns::Data(), ns::Data());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->length(), 28u);
    EXPECT_EQ(*ns::Crypto::aes256GCMOpen(key, *empty, ns::Data()), ns::Data());
    // Sealed with no associated data, so opening it with some must fail even though there is no
    // text to protect.
    EXPECT_FALSE(ns::Crypto::aes256GCMOpen(key, *empty, aad));
}
