// The cipher of the shipped tables, scripts and trigger conditions: RC4 under a key text,
// then base64 (RFC 4648 alphabet). Pure functions over std::string; no engine dependency.
#pragma once

#include <optional>
#include <string>

// RC4 keystream XORed onto every byte; the same call enciphers and deciphers.
// An empty key leaves no keystream to draw from, so it yields nullopt.
std::optional<std::string> rc4Apply(const std::string& key, const std::string& bytes);

// Base64 with "=" padding, no line breaks.
std::string base64Encode(const std::string& bytes);
// Bytes outside the alphabet and "=" are skipped. nullopt when the counted symbols are not a
// multiple of 4 or a group holds "=" anywhere but its last one or two places.
std::optional<std::string> base64Decode(const std::string& text);

// base64-decode `text` (up to its first zero byte), then RC4-decipher under `key`.
// nullopt when the text does not decode or the key is empty.
std::optional<std::string> rc4Base64Decode(const std::string& key, const std::string& text);

// As rc4Base64Decode, with an empty text for anything that does not decode.
std::string rc4_base64_decrypt(const std::string& key, const std::string& text);

// The inverse: RC4 under `key`, then base64. Empty when the key is empty.
std::string rc4_base64_encrypt(const std::string& key, const std::string& plain);
