/*
 * Runs Lua scripts against the XXTEA, ZipHelper and FileUtils bindings and compares the printed
 * form of what the scripts get. Run executes a chunk that leaves its results in script globals,
 * and later Show expressions read those globals, so a Run has to come before the Show calls that
 * use its names. In Show's text a nil table entry is simply missing, and a script error appears as
 * text that starts with "error:".
 */
#include <gtest/gtest.h>

#include <string>

#include "ClientLuaTest.h"
#include "client/files/FileUtils.h"
#include "client/files/XXTEA.h"

namespace keel::test {
namespace {

using FileLayerBindingsTest = ClientFilesLuaTest;

TEST_F(FileLayerBindingsTest, XXTEAFormsRoundTripThroughScripts) {
  Run(R"lua(
    sealed = XXTEA.Encrypt("secret text", "key")
    base64 = XXTEA.EncryptToBase64String("secret text", "key")
    marked = XXTEA.EncrpytWithHeadBob("plain", "key")
    obfuscated = XXTEA.byteEncrpy("abcdef", "xy")
  )lua");
  // sealed holds raw cipher bytes, so this also shows that binary data survives the trip into a
  // script string and back.
  EXPECT_EQ(Show("{XXTEA.DecryptToString(sealed, 'key'), XXTEA.DecryptBase64StringToString(base64, 'key'), "
                 "XXTEA.Decrypt(sealed, 'key')}"),
            R"({[1]="secret text",[2]="secret text",[3]="secret text"})");
  // Text without the marker comes back unchanged instead of failing, which is why 'as is' needs no
  // valid cipher.
  EXPECT_EQ(Show("{XXTEA.isHasHeadBob(marked), marked:sub(1, #XXTEA.BobStr) == XXTEA.BobStr, "
                 "XXTEA.DecryptWithHeadBob(marked, 'key'), XXTEA.DecryptWithHeadBob('as is', 'key')}"),
            R"({[1]=true,[2]=true,[3]="plain",[4]="as is"})");
  // Only bytes at even zero-based positions change, so the second character stays "b"; a second
  // pass with the same key undoes the first.
  EXPECT_EQ(Show("{obfuscated:sub(2, 2), XXTEA.byteEncrpy(obfuscated, 'xy')}"), R"({[1]="b",[2]="abcdef"})");
  EXPECT_EQ(Show("XXTEA.Decrypt('12345678', 'key')"), "nil");
  EXPECT_EQ(Show("string.format('%x', XXTEA.delta)"), R"("9e3779b9")");
  // Show takes an expression and an assignment is a statement, hence the function that is called
  // on the spot.
  EXPECT_EQ(Show("(function() XXTEA.delta = 1 end)()"), "error: test:1: XXTEA.delta is read-only");
  EXPECT_EQ(XXTEA::DecryptToString(XXTEA::Encrypt("secret text", "key"), "key"), "secret text");
}

TEST_F(FileLayerBindingsTest, ZipHelperCompressesForScripts) {
  // Each results entry is true only if the packed form is shorter than the 500 bytes of text and
  // unpacks to the same text.
  Run(R"lua(
    text = string.rep("keel ", 100)
    results = {}
    for _, pair in ipairs({{"GZip", "UnGZip"}, {"Compress", "Decompress"}, {"BZip", "UnBZip"}}) do
      local packed = ZipHelper[pair[1]](text)
      results[#results + 1] = #packed < #text and ZipHelper[pair[2]](packed) == text
    end
    zipped = ZipHelper.Zip(text, true)
    tarred = ZipHelper.TarCompress(text, false)
  )lua");
  EXPECT_EQ(Show("results"), "{[1]=true,[2]=true,[3]=true}");
  // Zip ran with its clear flag set, yet text must still be whole here: clearing may not reach the
  // script's own string.
  EXPECT_EQ(Show("{ZipHelper.UnZip(zipped, false) == text, ZipHelper.TarDeCompress(tarred, false) == text}"),
            "{[1]=true,[2]=true}");
  EXPECT_EQ(Show("ZipHelper.UnGZip('not gzip')"), "nil");
  EXPECT_EQ(ErrorCount(), 1u) << "a null result has been logged with the reason";
}

TEST_F(FileLayerBindingsTest, FileUtilsMapsAndDecodesForScripts) {
  // Filling the map directly avoids Init, which would need mapper files and several frames.
  FileUtils::_fileMap = {{"config2.json", "a1b2"}};
  const std::string root = world().App().Facts().packagePath + "/";
  lua->SetGlobal("root", root);

  EXPECT_EQ(Show("FileUtils.FileMap"), R"({["config2.json"]="a1b2"})");
  EXPECT_EQ(
      Show("{FileUtils.Mapper(root .. 'config2.json') == root .. 'a1b2', FileUtils.Mapper('other.txt')}"),
      R"({[1]=true,[2]="other.txt"})");
  // "aGk=" is Base64 for "hi".
  EXPECT_EQ(Show("FileUtils.DecrpytFileBytes2String(FileUtils.FILE_ENCRYPT_SIGN_EXTERNAL .. 'aGk=')"),
            R"("hi")");
  // Empty input decodes to null, so entry 1 is missing from the printed table and the list starts
  // at [2].
  EXPECT_EQ(Show("{FileUtils.DecrpytFileBytes(''), FileUtils.IsBeginWithSign('a7e04e1c14xyz', "
                 "FileUtils.FILE_ENCRYPT_SIGN), FileUtils.IsSignEquals('ab', 'abc')}"),
            "{[2]=true,[3]=false}");
  EXPECT_EQ(Show("(function() FileUtils.FileMap = {} end)()"),
            "error: test:1: FileUtils.FileMap is read-only");
}

TEST_F(FileLayerBindingsTest, FileUtilsReadsTextIntoAScriptCallback) {
  package.Write("notes.txt", WithXXTEALayer("from the package"));
  lua->SetGlobal("path", world().App().Facts().packagePath + "/notes.txt");
  Run("FileUtils.ReadText(path, function(text) got = text end)");
  // The read ends in a later frame; got stays nil until the callback has run.
  ASSERT_TRUE(StepUntilFrames([&] { return Show("got") != "nil"; }));
  EXPECT_EQ(Show("got"), R"("from the package")");
}

}  // namespace
}  // namespace keel::test
