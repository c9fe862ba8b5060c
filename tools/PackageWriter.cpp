/*
 * Builds a package folder in a staging folder and commits it as the last step. Each file goes
 * under its stored name behind its own layer while its mapper line is collected; the mappers and
 * the scenes follow. Any failed write returns early, and the StagedFolder destructor then removes
 * what was staged.
 */
#include "PackageWriter.h"

#include "PackageLayout.h"
#include "StagedFolder.h"
#include "client/files/FileUtils.h"

namespace tools {

namespace {

using base::Result;

bool InExternalMapper(const std::string& path) {
  return path == "config2.json" || path == "res/gameConfigV3.res";
}

std::string MapperLine(const std::string& path) {
  return path + ";" + StoredName(path) + "\n";
}

}  // namespace

Result<bool> WritePackage(const Revision& revision, const std::string& version,
                          const std::filesystem::path& out) {
  // The main mapper serves as the marker: every finished package holds it, so a later run
  // recognizes the folder as replaceable.
  auto staged = StagedFolder::Begin(out, FileUtils::MAPPER_FILE);
  if (!staged) return Result<bool>::Fail(staged.Error());
  StagedFolder folder = std::move(staged).Value();

  // The lists are packaged like the files they list, behind the file layer.
  std::vector<PackagedFile> files = revision.files;
  // The list is computed from the revision, not from the extended files vector, so it does not
  // name the version lists themselves.
  const std::string list = ListText(version, ListedFiles(revision));
  for (const char* path : {kFullList, kBaseList})
    files.push_back({path, base::ToBytes(list), FileLayer::Xxtea, "the version list"});

  std::string mainMapper;
  std::string externalMapper;
  for (const PackagedFile& file : files) {
    (InExternalMapper(file.path) ? externalMapper : mainMapper) += MapperLine(file.path);
    auto written = folder.Write(StoredName(file.path),
                                AddFileLayer(file.layer, file.content, FileUtils::FILE_ENCRYPT_KEY));
    if (!written) return written;
  }
  // The mappers keep their own names, as they are what leads from a path to its stored name.
  for (const auto& [name, text] : {std::pair{FileUtils::MAPPER_FILE, mainMapper},
                                   std::pair{FileUtils::MAPPER_FILE_EXTERNAL, externalMapper}}) {
    auto written =
        folder.Write(name, AddFileLayer(FileLayer::Xxtea, base::ToBytes(text), FileUtils::FILE_ENCRYPT_KEY));
    if (!written) return written;
  }

  // Scenes are written as they are, without a layer or a mapper line.
  std::string sceneList;
  for (const BuildScene& scene : revision.scenes) {
    sceneList += scene.name + "\n";
    auto written = folder.Write(SceneFileName(scene.name), scene.file);
    if (!written) return written;
  }
  auto written = folder.Write(kBuildSceneList, base::ToBytes(sceneList));
  if (!written) return written;
  return folder.Commit();
}

}  // namespace tools
