/*
 * Turns a RunCall into the plain arrays the library takes, runs its menu or form on them and
 * returns the library's answer. The arrays hold pointers into the call's texts and into local
 * buffers, so those must stay in place until the library returns.
 */
#include "run_calls.h"

#include "tazu.h"

namespace mox {

int RunMenuCall(const RunCall& call) {
  const Menu& m = call.menu;
  // Option i takes its text from call.texts[i], so texts needs an entry for each option.
  std::vector<tazu::MenuOpt> options;
  for (std::size_t i = 0; i < m.options.size(); ++i)
    options.push_back({static_cast<unsigned char>(m.options[i].row),
                       static_cast<unsigned char>(m.options[i].column), call.texts[i].c_str(),
                       m.options[i].key});
  return tazu::MouseMenu(call.look.colour, m.bar_attribute, call.look.other,
                         static_cast<unsigned>(options.size()), options.data(), m.bar_left, m.bar_right,
                         m.block.top, m.block.bottom);
}

unsigned RunFormCall(const RunCall& call, std::vector<std::string>* values) {
  const Form& f = call.form;
  std::vector<std::vector<char>> buffers(f.fields.size());
  std::vector<tazu::InputFields> fields;
  // Drops values beyond the last field.
  values->resize(f.fields.size());
  for (std::size_t i = 0; i < f.fields.size(); ++i) {
    const FormField& field = f.fields[i];
    // One char more than the length, all zero: copy writes no terminator, so for length 5 the
    // sixth char stays 00h.
    buffers[i].assign(static_cast<std::size_t>(field.length) + 1, '\0');
    (*values)[i].copy(buffers[i].data(), static_cast<std::size_t>(field.length));
    fields.push_back({static_cast<unsigned char>(field.label_row),
                      static_cast<unsigned char>(field.label_column), call.texts[i].c_str(),
                      static_cast<unsigned char>(field.row), static_cast<unsigned char>(field.column),
                      buffers[i].data(), static_cast<unsigned char>(field.length),
                      static_cast<unsigned char>(field.kind),
                      field.help.empty() ? nullptr : field.help.c_str(), nullptr});
  }
  const unsigned key = tazu::Fields(call.look.colour, call.look.other, static_cast<unsigned>(fields.size()),
                                    fields.data(), f.exit_key, 0);
  // Each value ends at its buffer's first 00h.
  for (std::size_t i = 0; i < f.fields.size(); ++i) (*values)[i] = buffers[i].data();
  return key;
}

}  // namespace mox
