/*
 * Runs keel-tool as a separate process and compares it with a Python script that reads and writes
 * the same formats: file layers, head-marked text, configurations and mapper lists. Agreement
 * between two implementations catches a mistake shared by the tool's encoder and decoder, which a
 * round trip through the tool alone would hide. Further tests fix how the tool meets its caller:
 * one error line and exit code 1 on failure, the old output kept when a write fails, and usage
 * texts on request. The programs exchange files by name in the fixture's temporary folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "ToolRun.h"
#include "keel/BuildSettings.h"

namespace {

using keel::test::ProcessRun;

// The tool is expected to use these keys when no key option is given, while the Python script has
// to be told them. Taking them from the build settings keeps both sides in step when a key
// changes.
const std::string kFileKey = keel::build::kFileEncryptKey;
const std::string kJsonKey = keel::build::kEncryptKeyServerJson;
// The text must come back byte for byte, with its line breaks, its characters outside ASCII and
// the form of its numbers, so a tool that parsed and reprinted the JSON would be noticed.
const std::string kConfig =
    "{\n  \"IsUseSDK\": true,\n  \"StoreId\": \"商店🇨🇳\",\n  \"list\": [1, 2.5, null]\n}\n";
// The length is given because the literal starts with a zero byte, where the constructor without a
// length would stop. It counts 3 bytes, a space, the 5 letters of "plain" and 3 more bytes: 3 + 1
// + 5 + 3 = 12.
const std::string kBinary("\x00\xFF\xFE plain\x80\n\x00", 12);
// What the client reads, lines it skips and repeated paths included; and a list without either, which is
// what keel-tool writes.
const std::string kCleanMapperList =
    "config2.json ; 0c1f \r\nres/gameConfigV3.res;9a8b;extra\n\nres/a.res;first\n";
// Adds a line without ";" and a second entry for res/a.res. The tool's own `mapper encode` refuses
// such lists, so the Python script has to encode this one.
const std::string kMapperList =
    "config2.json ; 0c1f \r\nres/gameConfigV3.res;9a8b;extra\n\nlonely\nres/a.res;first\nres/a.res;second\n";

class KeelToolTest : public ::testing::Test {
 protected:
  // Gives a path and creates nothing, so it also serves for outputs still to be written and for
  // files meant to be missing.
  std::string File(const std::string& name) const { return dir / name; }
  std::string Write(const std::string& name, const std::string& content) const {
    return dir.Write(name, content).string();
  }
  std::string Read(const std::string& name) const {
    // The exit code of cat is not looked at, so a missing file reads as an empty string; check the
    // run that writes a file as well as its content.
    const ProcessRun cat = keel::test::RunProcess(dir.Path(), {"cat", File(name)});
    return cat.out;
  }
  ProcessRun Tool(const std::vector<std::string>& args) const {
    return keel::test::RunKeelTool(dir.Path(), args);
  }
  ProcessRun Python(const std::vector<std::string>& args) const {
    return keel::test::RunFormatsScript(dir.Path(), args);
  }
  // For commands whose result goes to a file: output on either stream is then a failure, even with
  // exit code 0. `what` tells the cases of a loop apart.
  void ExpectQuietSuccess(const ProcessRun& run, const std::string& what) const {
    EXPECT_EQ(run.exitCode, 0) << what << ": " << run.err;
    EXPECT_EQ(run.out, "") << what;
    EXPECT_EQ(run.err, "") << what;
  }

  keel::test::TempDir dir;
};

// Each format both ways: what keel-tool writes is byte for byte what the independent writer writes (the
// layers are deterministic), and each side reads the other's files back to the original.
TEST_F(KeelToolTest, WritesWhatTheIndependentWriterWritesAndReadsItsFiles) {
  // The argument lists stop short of the file names, which the loop adds. An empty toolDecode
  // skips the reading half of the case.
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> toolEncode, pythonEncode, toolDecode, pythonDecode;
  };
  // Layer decoding is given no --xxtea or --base64, so the decoder has to tell the kind from the
  // file. Rows without a key option check the tool's default against the key handed to Python.
  // "configuration under other keys" swaps its two key options between encode and decode, so their
  // order must not matter. The mapper row has no decode lists because `mapper decode` prints its
  // result instead of writing a file.
  const std::vector<Case> cases = {
      {"xxtea layer",
       kBinary,
       {"layer", "encode", "--xxtea"},
       {"layer-encode", "xxtea", kFileKey},
       {"layer", "decode"},
       {"layer-decode", kFileKey}},
      {"base64 layer",
       kBinary,
       {"layer", "encode", "--base64"},
       {"layer-encode", "base64", kFileKey},
       {"layer", "decode"},
       {"layer-decode", kFileKey}},
      {"xxtea layer under another key",
       kBinary,
       {"layer", "encode", "--key", "0123abcdef", "--xxtea"},
       {"layer-encode", "xxtea", "0123abcdef"},
       {"layer", "decode", "--key", "0123abcdef"},
       {"layer-decode", "0123abcdef"}},
      {"head marker",
       kConfig,
       {"headmark", "encode"},
       {"headmark-encode", kJsonKey},
       {"headmark", "decode"},
       {"headmark-decode", kJsonKey}},
      {"head marker under another key",
       kConfig,
       {"headmark", "encode", "--key", "其他"},
       {"headmark-encode", "其他"},
       {"headmark", "decode", "--key", "其他"},
       {"headmark-decode", "其他"}},
      {"configuration",
       kConfig,
       {"config", "encode"},
       {"config-encode", kFileKey, kJsonKey},
       {"config", "decode"},
       {"config-decode", kFileKey, kJsonKey}},
      {"configuration under other keys",
       kConfig,
       {"config", "encode", "--file-key", "fk", "--key", "jk"},
       {"config-encode", "fk", "jk"},
       {"config", "decode", "--key", "jk", "--file-key", "fk"},
       {"config-decode", "fk", "jk"}},
      {"mapper", kCleanMapperList, {"mapper", "encode"}, {"mapper-encode", kFileKey}, {}, {}},
  };
  for (const Case& c : cases) {
    const std::string plain = Write("plain", c.content);
    const auto with = [](std::vector<std::string> args, std::initializer_list<std::string> files) {
      args.insert(args.end(), files);
      return args;
    };
    ExpectQuietSuccess(Tool(with(c.toolEncode, {plain, File("by-tool")})), c.name);
    // The file names are the same for each row, so a failed Python run has to stop the test before
    // a leftover of the previous row is compared.
    ASSERT_EQ(Python(with(c.pythonEncode, {plain, File("by-python")})).exitCode, 0) << c.name;
    EXPECT_EQ(Read("by-tool"), Read("by-python")) << c.name;
    if (c.toolDecode.empty()) continue;
    ExpectQuietSuccess(Tool(with(c.toolDecode, {File("by-python"), File("tool-read")})), c.name);
    EXPECT_EQ(Read("tool-read"), c.content) << c.name;
    ASSERT_EQ(Python(with(c.pythonDecode, {File("by-tool"), File("python-read")})).exitCode, 0) << c.name;
    EXPECT_EQ(Read("python-read"), c.content) << c.name;
  }
}

TEST_F(KeelToolTest, LayerDecodeLeavesPlainFilesAsTheyAre) {
  const std::string plain = Write("plain.json", kConfig);
  // A file without a layer is no error: its bytes pass through, so the command can be run over a
  // mix of layered and plain files.
  ExpectQuietSuccess(Tool({"layer", "decode", plain, File("out")}), "plain");
  EXPECT_EQ(Read("out"), kConfig);
}

TEST_F(KeelToolTest, MapperDecodePrintsTheMapAsTheClientParsesIt) {
  const std::string list = Write("list.txt", kMapperList);
  ASSERT_EQ(Python({"mapper-encode", kFileKey, list, File("mapper")}).exitCode, 0);
  const ProcessRun tool = Tool({"mapper", "decode", File("mapper")});
  EXPECT_EQ(tool.exitCode, 0) << tool.err;
  EXPECT_EQ(tool.err, "");
  // Blanks and the carriage return go, so "config2.json ; 0c1f" becomes "config2.json;0c1f". The
  // third field "extra" is dropped, "lonely" and the blank line are skipped, and the later entry
  // for res/a.res wins. The result is sorted by path, which puts res/a.res before
  // res/gameConfigV3.res, against the order of the list.
  EXPECT_EQ(tool.out, "config2.json;0c1f\nres/a.res;second\nres/gameConfigV3.res;9a8b\n");
  EXPECT_EQ(tool.out, Python({"mapper-decode", kFileKey, File("mapper")}).out);
}

TEST_F(KeelToolTest, FailuresPrintOneErrorLineAndExitWith1) {
  const std::string json = Write("in.json", kConfig);
  const std::string array = Write("array.json", "[1, 2]");
  const std::string notJson = Write("not.json", "{\"a\": ");
  // This is valid JSON, so the refusal comes from the marker text inside the value and not from
  // the JSON check.
  const std::string marked = Write("marked.json", "{\"a\": \"--[[WVNT&pRD]]\"}");
  const std::string unsafe = Write("unsafe.txt", "res/a.res;../../etc/passwd\n");
  const std::string badMarker = Write("bad-marker.txt", "--[[WVNT&pRD]]***");
  // In UTF-8 the byte 0xE9 opens a three-byte sequence, and nothing follows it here.
  const std::string latin1 = Write("latin1.txt", "caf\xE9");
  const std::string empty = Write("empty", "");
  const std::string binary = Write("binary", kBinary);
  const std::string lonely = Write("lonely.txt", "res/a.res;a\nlonely\n");
  const std::string repeated = Write("repeated.txt", "res/a.res;a\n\nres/a.res ; b\n");
  // This file deciphers under the default key, so the rows with a wrong key fail because of the
  // key, and the row that writes to a folder fails because of its output.
  ASSERT_EQ(Python({"layer-encode", "xxtea", kFileKey, json, File("layered")}).exitCode, 0);
  struct Case {
    std::vector<std::string> args;
    const char* fragment;
  };
  const std::vector<Case> cases = {
      {{}, "usage: keel-tool <group>"},
      {{"pack-everything"}, "unknown command group pack-everything"},
      {{"layer"}, "no layer command"},
      {{"layer", "squash", json, File("o")}, "unknown command layer squash"},
      {{"layer", "encode", json, File("o")}, "exactly one of --xxtea and --base64"},
      {{"layer", "encode", "--xxtea", "--base64", json, File("o")}, "exactly one of --xxtea and --base64"},
      {{"layer", "encode", "--xxtea", json}, "expected 2 file arguments, got 1"},
      {{"layer", "encode", "--zip", json, File("o")}, "unknown option --zip"},
      {{"layer", "decode", json, File("o"), "--key"}, "--key needs a value"},
      {{"layer", "decode", File("missing"), File("o")}, "cannot open"},
      {{"layer", "decode", File("layered"), dir.Path().string()}, "it is a folder"},
      {{"layer", "decode", "--key", "wrong", File("layered"), File("o")},
       "does not decipher under the file key"},
      {{"layer", "decode", empty, File("o")}, "the file is empty"},
      {{"headmark", "decode", badMarker, File("o")}, "does not decode"},
      {{"headmark", "encode", latin1, File("o")}, "not UTF-8 text"},
      {{"config", "encode", notJson, File("o")}, "not JSON"},
      {{"config", "encode", array, File("o")}, "not a JSON object"},
      {{"config", "encode", marked, File("o")}, "contains the head marker"},
      {{"config", "decode", "--file-key", "wrong", File("layered"), File("o")},
       "its file layer does not decode"},
      {{"mapper", "encode", unsafe, File("o")}, "the client would skip a line"},
      {{"mapper", "decode", "--key", "wrong", File("layered")}, "layered: its file layer does not decode"},
      {{"layer", "decode", dir.Path().string(), File("o")}, "it is a folder, not a file"},
      {{"config", "decode", binary, File("o")}, "binary: it is not a configuration file: it is not UTF-8"},
      {{"mapper", "decode", binary}, "binary: it is not a mapper file: it is not UTF-8"},
      {{"mapper", "encode", lonely, File("o")},
       "lonely.txt: line 2: no \";\" between the path and the stored name"},
      {{"mapper", "encode", repeated, File("o")},
       "repeated.txt: line 3: the path res/a.res is listed already on line 1"},
  };
  for (const Case& c : cases) {
    std::string label;
    for (const std::string& word : c.args) label += word + " ";
    const ProcessRun run = Tool(c.args);
    EXPECT_EQ(run.exitCode, 1) << label;
    EXPECT_EQ(run.out, "") << label;
    EXPECT_TRUE(run.err.starts_with("keel-tool: ")) << label << ": " << run.err;
    // The single line break stands at the very end. An empty stream would pass this comparison,
    // npos against npos, but not the prefix check above.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << label << ": " << run.err;
    EXPECT_NE(run.err.find(c.fragment), std::string::npos) << label << ": " << run.err;
  }
  // The rows share the output name o and none may create it, so one look after the loop is enough.
  EXPECT_FALSE(std::filesystem::exists(File("o")));
}

// An output that cannot be written whole leaves the previous one as it was: here the process may not
// write past 1 KiB, as on a full disk.
TEST_F(KeelToolTest, AFailedWriteLeavesThePreviousOutput) {
  // Base64 turns these 16384 bytes into more than 21800 characters, far past the limit.
  const std::string large = Write("large.bin", std::string(16 * 1024, 'x'));
  const std::string out = Write("out.bin", "the previous good output");
  // In sh, ulimit -f counts blocks of 512 bytes, so 2 means 1024 bytes. Passing the limit raises
  // SIGXFSZ, which by default kills the process. An ignored signal stays ignored through exec, so
  // the write fails with an error instead, which the tool can report before it exits with 1.
  const ProcessRun run =
      keel::test::RunProcess(dir.Path(), {"sh", "-c", "trap '' XFSZ; ulimit -f 2; exec \"$0\" \"$@\"",
                                          KEEL_TOOL_PATH, "layer", "encode", "--base64", large, out});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("out.bin"), std::string::npos) << run.err;
  EXPECT_EQ(Read("out.bin"), "the previous good output");
  // Read has run another process just before, so the count also relies on its streams being
  // captured under the same names as those of the first run.
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
      4);  // the two files and the captured streams: no temporary file is left
}

TEST_F(KeelToolTest, HelpPrintsEveryCommandsUsage) {
  const ProcessRun run = Tool({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  for (const char* usage : {"keel-tool layer encode --xxtea|--base64", "keel-tool config decode",
                            "keel-tool mapper encode", "keel-tool pack build", "keel-tool pack list FILE"}) {
    EXPECT_NE(run.out.find(usage), std::string::npos) << usage << "\n" << run.out;
  }
  // Help within a group succeeds, whereas a group name with no command after it is an error with
  // exit code 1.
  const ProcessRun group = Tool({"pack", "--help"});
  EXPECT_EQ(group.exitCode, 0);
  EXPECT_NE(group.out.find("keel-tool pack extract FILE DIR"), std::string::npos) << group.out;
}

}  // namespace
