// The media-condition library of one folder: the named cutting conditions the
// user keeps in condition files.
#pragma once

class MediaList {
 public:
  MediaList() = default;
  ~MediaList() = default;
  MediaList(const MediaList&) = delete;
  MediaList& operator=(const MediaList&) = delete;
};
