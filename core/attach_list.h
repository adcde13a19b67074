// The layer and stroke-colour output assignments of the open document: for
// each layer or colour whether it is cut and with which media condition.
#pragma once

class AttachList {
 public:
  AttachList() = default;
  ~AttachList() = default;
  AttachList(const AttachList&) = delete;
  AttachList& operator=(const AttachList&) = delete;
};
