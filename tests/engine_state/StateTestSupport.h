#pragma once
// Helpers of the state, program, bank and settings tests: snapshots of everything a load
// may change, real files under the test's own HOME, and big-endian file building.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/PlugFixture.h"
#include "support/TestEnvironment.h"

// The live state, every program (names, flags, states) and the current index.
struct PlugSnapshot
{
  std::vector<uint8_t> mState;
  std::vector<uint8_t> mPrograms;
  int mCurrent = -1;
  int mStateVersion = 0;
  bool operator==(const PlugSnapshot&) const = default;
};

inline std::vector<uint8_t> Bytes(const ByteChunk& chunk)
{
  return std::vector<uint8_t>(chunk.GetData(), chunk.GetData() + chunk.Size());
}

inline ByteChunk Chunk(const std::vector<uint8_t>& bytes)
{
  ByteChunk chunk;
  chunk.PutBytes(bytes.data(), static_cast<int>(bytes.size()));
  return chunk;
}

inline std::vector<uint8_t> StateOf(Gantrix& plug)
{
  ByteChunk chunk;
  EXPECT_TRUE(plug.SerializeState(&chunk));
  return Bytes(chunk);
}

inline PlugSnapshot Snapshot(Gantrix& plug)
{
  PlugSnapshot snapshot;
  snapshot.mStateVersion = plug.GetStateVersion();
  snapshot.mState = StateOf(plug);
  ByteChunk programs;
  EXPECT_TRUE(plug.SerializePresets(&programs));
  snapshot.mPrograms = Bytes(programs);
  snapshot.mCurrent = plug.GetCurrentPresetIdx();
  // Serialising set the version back; keep the one the plug-in had.
  return snapshot;
}

inline std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ReadFileText(const std::string& path)
{
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

inline void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

inline void WriteFileText(const std::string& path, const std::string& text)
{
  WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Builds files field by field.
struct ByteBuilder
{
  std::vector<uint8_t> mBytes;

  ByteBuilder& BigEndian(int32_t value)
  {
    for (int shift = 24; shift >= 0; shift -= 8)
      mBytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
    return *this;
  }
  ByteBuilder& Code(const char (&code)[5])
  {
    for (int i = 0; i < 4; ++i)
      mBytes.push_back(static_cast<uint8_t>(code[i]));
    return *this;
  }
  ByteBuilder& BigEndianFloat(float value)
  {
    int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return BigEndian(bits);
  }
  template <class T> ByteBuilder& Little(T value)
  {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (const uint8_t byte : bytes)
      mBytes.push_back(byte);
    return *this;
  }
  ByteBuilder& Zeros(size_t count)
  {
    mBytes.insert(mBytes.end(), count, 0);
    return *this;
  }
  ByteBuilder& Text(const std::string& text, size_t field)
  {
    for (size_t i = 0; i < field; ++i)
      mBytes.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    return *this;
  }
  ByteBuilder& Append(const std::vector<uint8_t>& bytes)
  {
    mBytes.insert(mBytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
};

// The four-byte big-endian int32 at offset.
inline int32_t BigEndianAt(const std::vector<uint8_t>& bytes, size_t offset)
{
  return static_cast<int32_t>((uint32_t{bytes[offset]} << 24) | (uint32_t{bytes[offset + 1]} << 16) |
                              (uint32_t{bytes[offset + 2]} << 8) | uint32_t{bytes[offset + 3]});
}

template <class T> T LittleAt(const std::vector<uint8_t>& bytes, size_t offset)
{
  T value{};
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// Overwrites the value at offset (inside the bytes).
template <class T> void SetLittleAt(std::vector<uint8_t>& bytes, size_t offset, T value)
{
  if (offset + sizeof(T) > bytes.size())
    throw std::out_of_range("offset past the end");
  std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

inline std::string FourChars(const std::vector<uint8_t>& bytes, size_t offset)
{
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                     bytes.begin() + static_cast<std::ptrdiff_t>(offset + 4));
}

// The header of a bank file of 64 programs in chunk form ("FBCh", 160 bytes) and the chunk
// header that opens its body.
inline void ExpectChunkBankHeaders(const std::vector<uint8_t>& file, int32_t pluginVersion, int32_t currentProgram)
{
  ASSERT_GT(file.size(), 168u);
  EXPECT_EQ(FourChars(file, 0), "CcnK");
  EXPECT_EQ(BigEndianAt(file, 4), static_cast<int32_t>(file.size()));
  EXPECT_EQ(FourChars(file, 8), "FBCh");
  EXPECT_EQ(BigEndianAt(file, 12), 2);
  EXPECT_EQ(FourChars(file, 16), "mvGX");
  EXPECT_EQ(BigEndianAt(file, 20), pluginVersion);
  EXPECT_EQ(BigEndianAt(file, 24), 64);
  EXPECT_EQ(BigEndianAt(file, 28), currentProgram);
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 32, file.begin() + 156), std::vector<uint8_t>(124, 0));
  EXPECT_EQ(BigEndianAt(file, 156), static_cast<int32_t>(file.size() - 160));
  EXPECT_EQ(LittleAt<int32_t>(file, 160), 0x70666674);
  EXPECT_EQ(LittleAt<int32_t>(file, 164), 0x00010000);
}

// A fresh folder for one test's files.
inline std::string TestFolder(const std::string& name)
{
  return TestEnvironment::MakeFolder(name);
}

// The settings folder under the test's HOME, emptied so that every test starts without an
// ini file (also when the tests of one program run in one process).
inline std::string FreshConfigFolder()
{
  const std::string config = std::string(std::getenv("XDG_CONFIG_HOME"));
  std::filesystem::remove_all(config);
  return config + "/MoorvaleZozev";
}
