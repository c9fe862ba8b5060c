// The protocol-buffer message types that scripts have loaded, kept in one descriptor pool so that loaded
// files can import each other.
#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "base/Bytes.h"
#include "base/Result.h"

namespace script::modules {

class PbTypeRegistry {
 public:
  PbTypeRegistry();

  // Adds the files of a serialised FileDescriptorSet; imports must be in the set or loaded before
  // (protoc --include_imports). All or nothing: on any error no type is added or dropped. A file that is
  // already loaded with the same content is skipped. Returns how many files were new.
  base::Result<std::size_t> Load(std::string_view descriptorSet);

  // Drops every loaded type. Messages made before stay valid only until then.
  void Clear();

  // Full name, with or without the leading dot; nullptr when no loaded file declares it.
  const google::protobuf::Descriptor* FindMessage(std::string_view fullName) const;

  std::unique_ptr<google::protobuf::Message> NewMessage(const google::protobuf::Descriptor* type);

 private:
  // Kept so that a later load can rebuild a pool that holds the old files and the new ones together.
  std::vector<google::protobuf::FileDescriptorProto> files_;
  // Declared before the factory, whose prototypes point into it, so that it is destroyed after.
  std::unique_ptr<google::protobuf::DescriptorPool> pool_;
  std::unique_ptr<google::protobuf::DynamicMessageFactory> factory_;
};

}  // namespace script::modules
