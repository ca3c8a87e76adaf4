#pragma once
// The file name the save dialog suggests for a program.

#include <string>

// Replaces each of < > : " / \ | ? * by an underscore, so that any program name can stand
// as a file name on any system the file may travel to.
void SanitizeFileName(std::string* name);

// The program's name cut to 63 bytes (never inside a UTF-8 character), sanitised.
std::string SuggestedProgramFileName(const char* programName);
