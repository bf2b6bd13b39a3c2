// The history of a project's changes kept from one run to the next, so that
// undo reaches across a quit and a reopen: a JSON file of the program's own
// (in its state directory, never beside the user's file), tied to the
// project's path and to the design it ends in. Numbers are kept by their bits,
// so a step read back is the step that was written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/form_history.h"

constexpr std::size_t historyFileLimit = 64u << 20;

// Every field of every object and the orientation, by their bits.
std::uint64_t designHash(const Form& form);

std::string writeHistoryText(const std::string& projectPath, const Form& form,
                             const FormHistory& history);
// The history in text when it is one, belongs to projectPath, ends in form's
// design and every step fits the form it would apply to; none otherwise
// (a history that does not fit is of no use, and is never applied).
std::optional<FormHistory> readHistoryText(std::string_view text, const std::string& projectPath,
                                           const Form& form);
