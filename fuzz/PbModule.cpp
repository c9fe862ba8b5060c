// The scripts' "pb" module: decode of hostile bytes as a self-nesting message with every kind of field,
// and what decodes encodes again (the two agree on the nesting limit).
#include "script/modules/PbModule.h"
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/stubs/logging.h>
#include "FuzzInput.h"
#include "LuaModule.h"

namespace {

namespace pb = google::protobuf;

void AddField(pb::DescriptorProto& message, const char* name, int number, pb::FieldDescriptorProto::Type type,
              pb::FieldDescriptorProto::Label label = pb::FieldDescriptorProto::LABEL_OPTIONAL,
              const char* typeName = nullptr) {
  pb::FieldDescriptorProto* field = message.add_field();
  field->set_name(name);
  field->set_number(number);
  field->set_type(type);
  field->set_label(label);
  if (typeName != nullptr) field->set_type_name(typeName);
}

// package fuzz; message Node { every scalar kind; Node child; repeated Node items; map<string, int64> tags;
// enum Kind }, in proto2 so that strings carry any bytes.
std::string Schema() {
  using F = pb::FieldDescriptorProto;
  pb::FileDescriptorSet set;
  pb::FileDescriptorProto* file = set.add_file();
  file->set_name("fuzz.proto");
  file->set_package("fuzz");
  pb::DescriptorProto* node = file->add_message_type();
  node->set_name("Node");
  AddField(*node, "i32", 1, F::TYPE_INT32);
  AddField(*node, "u32", 2, F::TYPE_UINT32);
  AddField(*node, "i64", 3, F::TYPE_SINT64);
  AddField(*node, "u64", 4, F::TYPE_FIXED64);
  AddField(*node, "f", 5, F::TYPE_FLOAT);
  AddField(*node, "d", 6, F::TYPE_DOUBLE);
  AddField(*node, "b", 7, F::TYPE_BOOL);
  AddField(*node, "s", 8, F::TYPE_STRING);
  AddField(*node, "raw", 9, F::TYPE_BYTES);
  AddField(*node, "kind", 10, F::TYPE_ENUM, F::LABEL_OPTIONAL, ".fuzz.Node.Kind");
  AddField(*node, "child", 11, F::TYPE_MESSAGE, F::LABEL_OPTIONAL, ".fuzz.Node");
  AddField(*node, "items", 12, F::TYPE_MESSAGE, F::LABEL_REPEATED, ".fuzz.Node");
  AddField(*node, "numbers", 13, F::TYPE_INT64, F::LABEL_REPEATED);
  AddField(*node, "tags", 14, F::TYPE_MESSAGE, F::LABEL_REPEATED, ".fuzz.Node.TagsEntry");
  pb::EnumDescriptorProto* kind = node->add_enum_type();
  kind->set_name("Kind");
  for (int i = 0; i < 3; ++i) {
    pb::EnumValueDescriptorProto* value = kind->add_value();
    value->set_name("KIND_" + std::to_string(i));
    value->set_number(i);
  }
  pb::DescriptorProto* entry = node->add_nested_type();
  entry->set_name("TagsEntry");
  entry->mutable_options()->set_map_entry(true);
  AddField(*entry, "key", 1, F::TYPE_STRING);
  AddField(*entry, "value", 2, F::TYPE_INT64);
  return set.SerializeAsString();
}

lua_State* ModuleState() {
  static lua_State* const state = [] {
    pb::SetLogHandler(nullptr);  // the library logs every string that is not UTF-8
    lua_State* L = fuzz::NewModuleState(script::modules::OpenPb, "pb");
    lua_getglobal(L, "pb");
    lua_getfield(L, -1, "load");
    const std::string schema = Schema();
    lua_pushlstring(L, schema.data(), schema.size());
    lua_call(L, 1, 2);
    if (!lua_toboolean(L, -2)) fuzz::Broken(std::string("the schema does not load: ") + lua_tostring(L, -1));
    lua_settop(L, 0);
    return L;
  }();
  return state;
}

}  // namespace

// The type registry's records hang off a userdata in LuaJIT's own memory, which LeakSanitizer does not
// scan: it would report the registry, which lives as long as the state, as leaked.
extern "C" int __lsan_is_turned_off() {
  return 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DecodeThenEncode(ModuleState(), "pb", "fuzz.Node", fuzz::Text(data, size));
  return 0;
}
