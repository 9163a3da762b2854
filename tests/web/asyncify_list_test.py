#!/usr/bin/env python3
"""The web build's list of what can be on the stack while a program sleeps
(platform/web/asyncify_list.py), on small modules made here: a function
left off the list would break the page at its first sleep under it, with
no word, so every way a call can reach the sleep is a case."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '../../platform/web'))
import asyncify_list as al  # noqa: E402

NONE = ((), ())         # () -> ()
ONE = (('i32',), ())    # (i32) -> ()


class Module:
    """A module as asyncify_list reads one: imports first, then the functions.

    functions: (name, type, direct calls [(callee, operands)], table calls
    [(type, index value)]); imports: names; table: {index: function name}.
    """

    def __init__(self, imports, functions, table=None, exported=()):
        names = list(imports) + [f[0] for f in functions]
        self.at = {name: i for i, name in enumerate(names)}
        self.path = 'made in the test'
        self.imports = len(imports)
        self.types = [NONE, ONE]
        self.type_of = [self.types.index(NONE)] * len(imports) + [self.types.index(f[1]) for f in functions]
        self.names = dict(enumerate(names))
        self.exported = {self.at[name] for name in exported}
        self.table = {k: self.at[name] for k, name in (table or {}).items()}
        self.calls = [([(self.at[c], tuple(o)) for c, o in calls], list(through))
                      for _, _, calls, through in functions]

    def name(self, index):
        return self.names[index]


P = al.Param


class OnTheStack(unittest.TestCase):
    def listed(self, module, patterns=()):
        found = al.on_the_stack(module, 'tz_sleep', [al.glob(p) for p in patterns])
        return sorted(set(found) - {'tz_sleep'})

    def test_each_way_a_call_reaches_the_sleep(self):
        sleeper = ('sleeper', NONE, [('tz_sleep', ())], [])
        other = ('other', NONE, [], [])
        cases = [
            ('direct calls, and nothing that only calls what does not sleep',
             Module(['tz_sleep'], [('main', NONE, [('a', ()), ('other', ())], []),
                                   ('a', NONE, [('tz_sleep', ())], []), other]),
             [], ['a', 'main']),
            ('a call through the table of an index not known: every function of its type',
             Module(['tz_sleep'], [('f', NONE, [], [(NONE, None)]), sleeper, other], {0: 'sleeper', 1: 'other'}),
             [], ['f', 'sleeper']),
            ('a constant index: only that function',
             Module(['tz_sleep'], [('f', NONE, [], [(NONE, 1)]), sleeper, other], {0: 'sleeper', 1: 'other'}),
             [], ['sleeper']),
            ('an index its callers pass on, from outside: not known, for each that calls through it',
             Module(['tz_sleep'], [('outer', ONE, [('left', (P(0),)), ('right', (P(0),))], []),
                                   ('left', ONE, [], [(NONE, P(0))]), ('right', ONE, [], [(NONE, P(0))]),
                                   sleeper, other], {0: 'sleeper', 1: 'other'}, exported=['outer']),
             [], ['left', 'outer', 'right', 'sleeper']),
            ('an index its only caller gives as a constant',
             Module(['tz_sleep'], [('main', NONE, [('call', (1,))], []), ('call', ONE, [], [(NONE, P(0))]),
                                   sleeper, other], {0: 'sleeper', 1: 'other'}),
             [], ['sleeper']),
            ('indexes passed round a cycle: not known',
             Module(['tz_sleep'], [('main', NONE, [('a', (1,))], []), ('a', ONE, [('b', (P(0),))], []),
                                   ('b', ONE, [('a', (P(0),))], [(NONE, P(0))]), sleeper, other],
                    {0: 'sleeper', 1: 'other'}),
             [], ['a', 'b', 'main', 'sleeper']),
            ('the page calling the table for a call that may throw (invoke_*)',
             Module(['tz_sleep', 'invoke_v'], [('f', NONE, [('invoke_v', (0,))], []), sleeper],
                    {0: 'sleeper'}),
             [], ['f', 'sleeper']),
            ('a function named as making no call through the table that waits',
             Module(['tz_sleep'], [('printf_core', NONE, [], [(NONE, None)]), sleeper], {0: 'sleeper'}),
             ['printf_*'], ['sleeper']),
        ]
        for what, module, patterns, want in cases:
            with self.subTest(what):
                self.assertEqual(self.listed(module, patterns), want)

    def test_names_are_written_as_emcc_reads_its_list(self):
        for name, want in [('mox::Editor::Run(int, char**)', 'mox::Editor::Run(int, char**)'),
                           ('a.b', 'a*'), ('bool operator<(A const&, B const&)', 'bool operator*'), ('f<int>(x)', 'f<int>(x)')]:
            with self.subTest(name):
                self.assertEqual(al.as_pattern(name), want)


if __name__ == '__main__':
    unittest.main()
