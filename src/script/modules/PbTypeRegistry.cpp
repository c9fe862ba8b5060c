/*
 * Builds protobuf message types from serialised descriptor sets and creates dynamic messages of
 * them. A load parses the set, picks out the files not held yet, builds old and new files into a
 * second pool with imports first, and then swaps that pool in. The file list, the pool and the
 * factory change together, and the old factory goes before the old pool because its prototypes
 * point into it. A descriptor belongs to the pool it was found in, so it must be looked up again
 * after a successful load or a clear.
 */
#include "script/modules/PbTypeRegistry.h"

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <utility>

#include "base/Log.h"

namespace script::modules {
namespace {

namespace pb = google::protobuf;

// Keeps the first error only: later ones are usually consequences of it.
class FirstErrorCollector : public pb::DescriptorPool::ErrorCollector {
 public:
  void AddError(const std::string& filename, const std::string& elementName, const pb::Message*,
                ErrorLocation, const std::string& message) override {
    // An empty text means that no error has been seen; once set it starts with "file '", so it
    // cannot be mistaken for that state.
    if (!first_.empty()) return;
    first_ = "file '" + filename + "'";
    if (!elementName.empty()) first_ += ", " + elementName;
    first_ += ": " + message;
  }
  const std::string& First() const { return first_; }

 private:
  std::string first_;
};

base::Result<std::size_t> LoadFailure(const std::string& problem) {
  base::Log::Warning("pb", "cannot load the descriptor set: " + problem);
  return base::Result<std::size_t>::Fail(problem);
}

// A file without imports is ready at once.
bool ImportsBuilt(const pb::DescriptorPool& pool, const pb::FileDescriptorProto& file) {
  return std::all_of(file.dependency().begin(), file.dependency().end(),
                     [&](const std::string& name) { return pool.FindFileByName(name) != nullptr; });
}

// An empty result means success, so a failure that reported no text needs the stock message below.
std::string BuildFile(pb::DescriptorPool& pool, const pb::FileDescriptorProto& file) {
  FirstErrorCollector errors;
  if (pool.BuildFileCollectingErrors(file, &errors)) return {};
  return errors.First().empty() ? "file '" + file.name() + "' does not build" : errors.First();
}

// Why none of the pending files could be built: the first import that is nowhere to be had.
std::string Unbuildable(const pb::DescriptorPool& pool, const std::vector<pb::FileDescriptorProto>& pending) {
  const pb::FileDescriptorProto& file = pending.front();
  for (const std::string& name : file.dependency()) {
    if (pool.FindFileByName(name)) continue;
    // An import that is itself still pending is not missing, so the search moves on to the next
    // one.
    bool inSet = std::any_of(pending.begin(), pending.end(),
                             [&](const pb::FileDescriptorProto& other) { return other.name() == name; });
    if (!inSet) return "file '" + file.name() + "' imports '" + name + "', which is not loaded";
  }
  return "file '" + file.name() + "' is part of an import cycle";
}

}  // namespace

// Goes through Clear so that the pool and the factory exist before the first lookup.
PbTypeRegistry::PbTypeRegistry() {
  Clear();
}

base::Result<std::size_t> PbTypeRegistry::Load(std::string_view descriptorSet) {
  pb::FileDescriptorSet set;
  // The size is checked before the cast because ParseFromArray takes an int. Empty input parses as
  // an empty set and loads 0 files.
  if (descriptorSet.size() > INT_MAX ||
      !set.ParseFromArray(descriptorSet.data(), static_cast<int>(descriptorSet.size()))) {
    return LoadFailure("the bytes are not a serialised FileDescriptorSet");
  }

  // Maps each file name to its serialised content. Files of the new set are entered too, so a file
  // listed twice in one set is skipped when identical and refused when different.
  std::map<std::string, std::string> known;
  for (const pb::FileDescriptorProto& file : files_) known.emplace(file.name(), file.SerializeAsString());
  std::vector<pb::FileDescriptorProto> pending;
  for (const pb::FileDescriptorProto& file : set.file()) {
    auto [it, isNew] = known.emplace(file.name(), file.SerializeAsString());
    if (isNew) {
      pending.push_back(file);
    } else if (it->second != file.SerializeAsString()) {
      return LoadFailure("file '" + file.name() + "' is already loaded with a different content");
    }
  }
  // Taken now because the build loop empties the list.
  std::size_t added = pending.size();

  // A fresh pool holds the files loaded so far and the new ones; it replaces the current pool only once
  // every file has been built, which is what makes a failed load leave the loaded types untouched.
  auto pool = std::make_unique<pb::DescriptorPool>();
  // Files are stored in the order they were built, so every import comes before its users and one
  // pass rebuilds them.
  std::vector<pb::FileDescriptorProto> files = files_;
  for (const pb::FileDescriptorProto& file : files) {
    if (std::string problem = BuildFile(*pool, file); !problem.empty()) return LoadFailure(problem);
  }
  // Each turn builds one file or fails, so the loop ends. A set listing a.proto, which imports
  // b.proto, before b.proto builds b first and then a.
  while (!pending.empty()) {
    auto ready = std::find_if(pending.begin(), pending.end(),
                              [&](const pb::FileDescriptorProto& file) { return ImportsBuilt(*pool, file); });
    if (ready == pending.end()) return LoadFailure(Unbuildable(*pool, pending));
    if (std::string problem = BuildFile(*pool, *ready); !problem.empty()) return LoadFailure(problem);
    files.push_back(std::move(*ready));
    pending.erase(ready);
  }

  // The old factory must go before the assignment below destroys the pool it points into.
  factory_.reset();
  pool_ = std::move(pool);
  factory_ = std::make_unique<pb::DynamicMessageFactory>(pool_.get());
  files_ = std::move(files);
  return added;
}

void PbTypeRegistry::Clear() {
  factory_.reset();
  pool_ = std::make_unique<pb::DescriptorPool>();
  factory_ = std::make_unique<pb::DynamicMessageFactory>(pool_.get());
  files_.clear();
}

// Drops one leading dot, so ".pkg.M" is looked up as "pkg.M"; front() needs the check for an empty
// name.
const pb::Descriptor* PbTypeRegistry::FindMessage(std::string_view fullName) const {
  if (!fullName.empty() && fullName.front() == '.') fullName.remove_prefix(1);
  return pool_->FindMessageTypeByName(std::string(fullName));
}

// The factory owns the prototype and the caller owns the copy made by New(). The type must come
// from the current pool.
std::unique_ptr<pb::Message> PbTypeRegistry::NewMessage(const pb::Descriptor* type) {
  return std::unique_ptr<pb::Message>(factory_->GetPrototype(type)->New());
}

}  // namespace script::modules
