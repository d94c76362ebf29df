// The parameter records of the tasks a person starts with `qorhost run NAME
// FIELD=VALUE...`: for each task the messages its starter sends (field by
// field, with their widths and meanings) and the answers it gives back, in
// one table (task_params.cpp). The host builds the messages from readable
// values, checks each against its field and reads the task's result from
// its answer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qorhost {

// A task's messages built from the command line. The sheets that sheet
// fields name are opened by the host before the task starts; their server
// parts go into the messages then (`fill_sheet_parts`).
struct TaskRecord {
  std::vector<std::string> messages;                     // one P_SEND each
  std::vector<std::pair<std::string, int32_t>> sheets;   // NAME (UTF-8), NUMBER to open
  std::vector<std::pair<size_t, size_t>> part_at;        // per sheet: message, offset of its part
  std::vector<int32_t> answers;                          // the lengths of the task's answers
  std::vector<bool> sheet_input;                         // per sheet: the task reads its input from it
  int selection_kind = -1;  // the selection buffer the task works on (its `kind`); -1: none
  std::vector<std::pair<std::string, std::string>> paths;  // the suite-path fields given: field, value
};

// The program's bare name as `run` takes it: without drive, folder and
// ".EXE", upper case ("a:simaxchg.exe" is "SIMAXCHG").
std::string bare_name(const std::string& program);

// True when the program (a name as `run` takes it: drive, case and ".EXE"
// do not matter) has a parameter record in the table.
bool has_task_record(const std::string& program);

// The usage of `run NAME`: the task's messages and fields with their
// meanings (UTF-8), or a line saying it takes none.
std::string task_usage(const std::string& program);

// `run NAME --help` (or -h) anywhere after NAME: prints the task's usage on
// standard output and answers true.
bool task_help_asked(int argc, char** argv);

// Builds the messages of `program` from FIELD=VALUE words. False with one
// line in `err` naming the field when a value does not fit its field or is
// malformed, a field is missing or given twice, or a word names no field.
bool build_task_record(const std::string& program, const std::vector<std::string>& words, TaskRecord& out,
                       std::string& err);

// Puts the 24-byte server part of each opened sheet into its message.
void fill_sheet_parts(TaskRecord& rec, const std::vector<std::array<uint8_t, 24>>& parts);

// The causes the program's docs give for the failure `code` when the task
// answers it without a message of its own; empty when they give none.
std::string failure_causes(const std::string& program, int32_t code);

// The form of the input sheets that a sheet and list task reads from the
// sheets its selection names ("06288_00"); empty when the table names none.
std::string input_form(const std::string& program);

// The item of its input sheet without which the calculation task has
// nothing to work on (`what` it holds); 0 when the table names none.
int input_item(const std::string& program, std::string& what);

// The result the task gave in its `index`-th (from 0) answer, when the
// table says where it lies: false when that answer carries no result.
// `code` gets the result, `failed` whether it is a failure and `text` what
// it means (code page 932).
bool task_result(const std::string& program, size_t index, const std::string& answer, int32_t& code,
                 bool& failed, std::string& text);

}  // namespace qorhost
