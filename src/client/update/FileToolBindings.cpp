/*
 * Offers the static functions of FileTool to the scripts under their C++ names. The text functions
 * that take an encoding are bound twice: once directly, with the encoding as the last argument,
 * and once through a lambda that fills in FileTool::UTF8EncodingFalse. Both forms end in the same
 * C++ function, so they differ in nothing but that argument.
 */
#include <string>
#include <vector>

#include "client/update/FileTool.h"
#include "script/Class.h"

// Scripts may leave the encoding out: reads and writes then use UTF-8 without a byte-order mark.
void RegisterFileToolBindings(script::Binder& binder) {
  using F = FileTool;
  using Text = const std::string&;
  using Lines = const std::vector<std::string>&;
  // WriteAllLines takes its lines as this type.
  binder.AddHotfixType<std::vector<std::string>>();
  // The short forms need lambdas of their own, since a pointer to a C++ function carries no
  // default arguments.
  script::Class<F>(binder, "FileTool")
      .StaticProperty("UTF8EncodingFalse", [] { return &F::UTF8EncodingFalse; })
      .StaticFunction("Copy", &F::Copy)
      .StaticFunction("Delete", &F::Delete)
      .StaticFunction("MoveFile", &F::MoveFile)
      .StaticFunction("Move", &F::Move)
      .StaticFunction("Exists", &F::Exists)
      .StaticFunction("GetLength", &F::GetLength)
      .StaticFunction("ReadAllText", &F::ReadAllText)
      .StaticFunction("ReadAllText", [](Text path) { return F::ReadAllText(path, F::UTF8EncodingFalse); })
      .StaticFunction("WriteAllText", &F::WriteAllText)
      .StaticFunction(
          "WriteAllText",
          [](Text path, Text content) { return F::WriteAllText(path, content, F::UTF8EncodingFalse); })
      .StaticFunction("WriteAllLines", &F::WriteAllLines)
      .StaticFunction(
          "WriteAllLines",
          [](Text path, Lines lines) { return F::WriteAllLines(path, lines, F::UTF8EncodingFalse); })
      .StaticFunction("PDReadString", &F::PDReadString)
      .StaticFunction("PDReadString", [](Text path) { return F::PDReadString(path, F::UTF8EncodingFalse); })
      .StaticFunction("PDWriteString", &F::PDWriteString)
      .StaticFunction("PDWriteString", [](Text path, Text content) {
        return F::PDWriteString(path, content, F::UTF8EncodingFalse);
      });
}
