#include "platform/fileexception.h"

#include <cstring>

CFileException::CFileException(std::string path, int error)
    : std::runtime_error(path + ": " + std::strerror(error)), m_path(std::move(path)),
      m_reason(std::strerror(error)) {}
