// Replacing a file so that a crash or a full disk never leaves it half written. Its own small
// library (holon_atomic_write, with the disk's file access) so the tools that do not link the game
// core write files the same way.
#pragma once

#include <filesystem>
#include <string>

#include "form/files.h"

namespace holon {

// How far a write goes. Durable: the file and then its folder are flushed to the disk, so a save
// survives a power cut. Replace: a complete file is renamed into place, nothing flushed; for the
// folders the tools and tests build, where the flushes would only cost time.
enum class Durability { Durable, Replace };

// Writes bytes to FILE.tmp and renames it over the file; false on any failure, errno then telling
// why, the target keeping its previous content and the temporary file removed.
bool write_file_atomic(Files& files, const std::filesystem::path& file, const std::string& bytes,
                       Durability durability = Durability::Durable);
// The same on the disk.
bool write_file_atomic(const std::filesystem::path& file, const std::string& bytes,
                       Durability durability = Durability::Durable);

}  // namespace holon
