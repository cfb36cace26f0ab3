/*
 * Exercises the classes that deal with files and bytes: the sandbox folders, the file manager,
 * Data with its Base64 form and atomic writes, UUID text, and hashing and encryption. Tests that
 * touch the disk create a TestHome first and build their paths under it, so the home must be in
 * place before any sandbox path is requested. Failure shows as a false or empty result, and ASSERT
 * guards the steps whose results later lines depend on.
 */
#include "foundation/TestHome.h"

#include "foundation/Crypto.h"
#include "foundation/Data.h"
#include "foundation/FileManager.h"
#include "foundation/Sandbox.h"
#include "foundation/UUID.h"

#include <gtest/gtest.h>
#include <regex>

TEST(Sandbox, FoldersAreMadeUnderTheHomeOnDemand) {
    ns::TestHome home;
    auto& files = ns::FileManager::defaultManager();
    struct Case {
        std::string path;
        std::string expected;
    };
    // Filling this table calls each path function, and those calls alone create the folders that
    // the loop then looks for.
    const Case cases[] = {
        {ns::Sandbox::documentsPath(), "/Documents"},
        {ns::Sandbox::libraryPath(), "/Library"},
        {ns::Sandbox::applicationSupportPath(), "/Library/Application Support"},
        {ns::Sandbox::preferencesPath(), "/Library/Preferences"},
        {ns::Sandbox::cachesPath(), "/Library/Caches"},
        {ns::Sandbox::temporaryDirectory(), "/tmp/"},
        {ns::SearchPathForDirectoriesInDomains(ns::DocumentDirectory, ns::UserDomainMask, true).front(),
         "/Documents"},
        {ns::SearchPathForDirectoriesInDomains(ns::CachesDirectory, ns::UserDomainMask, true).front(),
         "/Library/Caches"},
    };
    // The temporary directory is the one path that ends in a slash.
    for (const auto& c : cases) {
        EXPECT_EQ(c.path, home.path() + c.expected);
        bool isDirectory = false;
        EXPECT_TRUE(files.fileExistsAtPathIsDirectory(c.path, &isDirectory) && isDirectory) << c.path;
    }
    // The last argument decides whether the home is written out in full or left as a tilde.
    EXPECT_EQ(ns::SearchPathForDirectoriesInDomains(ns::LibraryDirectory, ns::UserDomainMask, false).front(),
              "~/Library");
}

TEST(FileManager, AttributesListingAndErrors) {
    ns::TestHome home;
    auto& files = ns::FileManager::defaultManager();
    std::string dir = home.path() + "/a/b";
    // Neither "a" nor "b" exists yet; the flag asks for missing parents to be made as well.
    ASSERT_TRUE(files.createDirectoryAtPathWithIntermediateDirectories(dir, true));
    ASSERT_TRUE(ns::Data::fromString("12345").writeToFileAtomically(dir + "/f.pdf", true));
    auto attributes = files.attributesOfItemAtPath(dir + "/f.pdf");
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->at(ns::FileSize).asInt64(), 5);
    EXPECT_TRUE(attributes->at(ns::FileModificationDate).isDate());
    // Listings hold bare names without the folder's path.
    EXPECT_EQ(files.contentsOfDirectoryAtPath(dir), std::vector<std::string>{"f.pdf"});

    std::shared_ptr<ns::Error> error;
    // The missing file gives an empty result and also fills the error, which is checked for null
    // before use.
    EXPECT_FALSE(files.attributesOfItemAtPath(dir + "/none", &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "NSCocoaErrorDomain");
    // Removes the whole tree, "b" and the file included. A second removal fails because nothing is
    // left there.
    EXPECT_TRUE(files.removeItemAtPath(home.path() + "/a"));
    EXPECT_FALSE(files.fileExistsAtPath(dir));
    EXPECT_FALSE(files.removeItemAtPath(home.path() + "/a"));
    // A slash at the end of the folder is not doubled.
    EXPECT_EQ(ns::FileManager::stringByAppendingPathComponent("/x/", "MyPdf.pdf"), "/x/MyPdf.pdf");
    EXPECT_EQ(ns::FileManager::lastPathComponent("/x/MyPdf.pdf"), "MyPdf.pdf");
}

TEST(Data, Base64AndAtomicWrites) {
    ns::TestHome home;
    // Lengths 0 to 6 cover every kind of padding: "f" needs two signs, "fo" one, "foo" none. The
    // empty text must decode to empty data and not to a failure.
    for (std::string s : {"", "f", "fo", "foo", "foob", "fooba", "foobar"}) {
        auto d = ns::Data::fromString(s);
        auto back = ns::Data::dataWithBase64EncodedString(d.base64EncodedString());
        ASSERT_TRUE(back) << s;
        EXPECT_EQ(*back, d);
    }
    EXPECT_EQ(ns::Data::fromString("foobar").base64EncodedString(), "Zm9vYmFy");
    // Refused because padding stands in the middle; the next text is refused because its length is
    // not a multiple of four.
    EXPECT_FALSE(ns::Data::dataWithBase64EncodedString("Zm9=YmFy"));
    EXPECT_FALSE(ns::Data::dataWithBase64EncodedString("abc"));

    std::string path = home.path() + "/MyPdf.pdf";
    ASSERT_TRUE(ns::Data::fromString("first").writeToFileAtomically(path, true));
    // Writing over an existing file replaces its content completely.
    ASSERT_TRUE(ns::Data::fromString("second").writeToFileAtomically(path, true));
    EXPECT_EQ(ns::Data::dataWithContentsOfFile(path)->toString(), "second");
    // Writing does not create missing parent folders.
    EXPECT_FALSE(ns::Data::fromString("x").writeToFileAtomically(home.path() + "/no/such/dir/f", true));
    EXPECT_FALSE(ns::Data::dataWithContentsOfFile(home.path() + "/none"));
    // One entry is left after two good writes and a failed one, so no temporary file stayed
    // behind.
    EXPECT_EQ(ns::FileManager::defaultManager().contentsOfDirectoryAtPath(home.path())->size(), 1u);
}

TEST(UUID, RandomVersion4InUpperCaseGroups) {
    ns::UUID a, b;
    // The third group starts with the version digit 4, and the fourth with 8, 9, A or B, which
    // marks the standard variant.
    EXPECT_TRUE(std::regex_match(
        a.UUIDString(), std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << a.UUIDString();
    EXPECT_NE(a.UUIDString(), b.UUIDString());
}

TEST(Crypto, KnownDigestAndCipherVectors) {
    auto digest = ns::Crypto::sha256("abc", 3);
    EXPECT_EQ(ns::Data(std::vector<uint8_t>(digest.begin(), digest.end())).description(),
              "<ba7816bf 8f01cfea 414140de 5dae2223 b00361a3 96177a9c b410ff61 f20015ad>");
    std::array<uint8_t, 32> key{};
    std::array<uint8_t, 16> iv{};
    auto plain = ns::Data::fromString("sixteen byte txt and more");
    auto sealed = ns::Crypto::aes256CBC(ns::Crypto::Encrypt, key, iv, plain);
    ASSERT_TRUE(sealed);
    // Padding fills the 25 bytes up to the next multiple of the 16-byte block, which is 32.
    EXPECT_EQ(sealed->length(), 32u);
    auto opened = ns::Crypto::aes256CBC(ns::Crypto::Decrypt, key, iv, *sealed);
    ASSERT_TRUE(opened);
    EXPECT_EQ(*opened, plain);
    // Five bytes are not a whole number of blocks, so decryption answers nothing.
    EXPECT_FALSE(ns::Crypto::aes256CBC(ns::Crypto::Decrypt, key, iv, ns::Data::fromString("short")));
}
