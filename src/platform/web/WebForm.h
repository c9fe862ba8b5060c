// The named parts of a multipart/form-data body that a web request posts.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/Bytes.h"

namespace platform {

struct WebFormPart {
  std::string name;
  base::Bytes data;
  std::string contentType;  // empty sends none, which servers read as text/plain
  std::string fileName;     // empty names no file
};

class WebForm {
 public:
  WebForm& Add(std::string name, base::Bytes data, std::string contentType, std::string fileName = {}) {
    parts_.push_back({std::move(name), std::move(data), std::move(contentType), std::move(fileName)});
    return *this;
  }
  const std::vector<WebFormPart>& Parts() const { return parts_; }

 private:
  std::vector<WebFormPart> parts_;
};

}  // namespace platform
