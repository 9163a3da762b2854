#!/usr/bin/env python3
"""The functions of a program that can be on the stack while it sleeps.

    asyncify_list.py PROGRAM.wasm SLEEP PATTERNS.json LIST.json [--why PATTERN]

PROGRAM.wasm is the program linked without Asyncify, its functions named
(emcc --profiling-funcs): the functions Asyncify is handed when the program
itself is linked. LIST.json is written for -sASYNCIFY_ONLY: every function
from which a call to the import SLEEP can be reached. A call through the
table (a virtual call, a std::function, a function pointer) may reach any
function of the table of the call's type, except from the functions
PATTERNS.json names ("*": any run of characters), which are known to make
no such call that waits; their direct calls are followed all the same.
invoke_* (the page's side making a call that may throw) calls the function
of the table its first argument names. --why prints, for each function of
the list that PATTERN names, a way from it to SLEEP.
"""
import json
import re
import sys

VALUE_TYPES = {0x7F: 'i32', 0x7E: 'i64', 0x7D: 'f32', 0x7C: 'f64'}
LETTERS = {'i': 'i32', 'j': 'i64', 'f': 'f32', 'd': 'f64'}  # invoke_*'s


def effects():
    """(values taken, values given) of each instruction that is not a call or a block."""
    table = {0x01: (0, 0), 0x1A: (1, 0), 0x1B: (3, 1), 0x1C: (3, 1), 0x20: (0, 1), 0x21: (1, 0), 0x22: (1, 1),
             0x23: (0, 1), 0x24: (1, 0), 0x25: (1, 1), 0x26: (2, 0), 0x3F: (0, 1), 0x40: (1, 1),
             0x45: (1, 1), 0x50: (1, 1), 0xD0: (0, 1), 0xD1: (1, 1), 0xD2: (0, 1)}
    spans = [(0x28, 0x35, 1, 1), (0x36, 0x3E, 2, 0), (0x41, 0x44, 0, 1), (0x46, 0x4F, 2, 1), (0x51, 0x66, 2, 1),
             (0x67, 0x69, 1, 1), (0x6A, 0x78, 2, 1), (0x79, 0x7B, 1, 1), (0x7C, 0x8A, 2, 1), (0x8B, 0x91, 1, 1),
             (0x92, 0x98, 2, 1), (0x99, 0x9F, 1, 1), (0xA0, 0xA6, 2, 1), (0xA7, 0xC4, 1, 1)]
    for first, last, taken, given in spans:
        for op in range(first, last + 1):
            table[op] = (taken, given)
    return table


EFFECTS = effects()
# Bulk memory and saturating conversions (0xFC): indices that follow, values taken and given.
MISC = {**{k: (0, 1, 1) for k in range(8)}, 8: (2, 3, 0), 9: (1, 0, 0), 10: (2, 3, 0), 11: (1, 3, 0),
        12: (2, 3, 0), 13: (1, 0, 0), 14: (2, 3, 0), 15: (1, 2, 1), 16: (1, 0, 1), 17: (1, 3, 0)}


class Reader:
    def __init__(self, data, at=0):
        self.data, self.at = data, at

    def byte(self):
        self.at += 1
        return self.data[self.at - 1]

    def leb(self):
        """A LEB128 number's bits, how many, and its last byte."""
        value = shift = 0
        while True:
            b = self.byte()
            value |= (b & 0x7F) << shift
            shift += 7
            if b < 0x80:
                return value, shift, b

    def uint(self):
        return self.leb()[0]

    def sint(self):
        value, shift, last = self.leb()
        return value - (1 << shift) if last & 0x40 else value

    def name(self):
        size = self.uint()
        self.at += size
        return self.data[self.at - size:self.at].decode('utf-8', 'replace')


class Module:
    """A module's functions: their names and types, what each calls, and the table."""

    def __init__(self, path):
        data = open(path, 'rb').read()
        if data[:8] != b'\0asm\1\0\0\0':
            sys.exit(f'{path}: not a WebAssembly module')
        self.path = path
        self.types, self.type_of, self.table, self.names, self.exported = [], [], {}, {}, set()
        self.imports = 0
        self.calls = []  # of each function defined: (its calls, with their first operands; types it calls through the table)
        reader = Reader(data, 8)
        while reader.at < len(data):
            section = reader.byte()
            end = reader.uint() + reader.at
            for _ in range(reader.uint() if section in (1, 2, 3, 7, 9, 10) else 0):
                getattr(self, f'read_{section}')(reader)
            if section == 0 and reader.name() == 'name':
                while reader.at < end:
                    kind, size = reader.byte(), reader.uint()
                    if kind != 1:
                        reader.at += size
                        continue
                    for _ in range(reader.uint()):
                        index = reader.uint()
                        self.names[index] = reader.name()
            reader.at = end
        if not self.names:
            sys.exit(f'{path}: no names of functions (link it with --profiling-funcs)')

    def name(self, index):
        return self.names.get(index, f'function {index}')

    def read_1(self, reader):  # a type
        reader.byte()
        params = tuple(VALUE_TYPES[reader.byte()] for _ in range(reader.uint()))
        results = tuple(VALUE_TYPES[reader.byte()] for _ in range(reader.uint()))
        self.types.append((params, results))

    def read_2(self, reader):  # an import: only functions count
        reader.name()
        reader.name()
        kind = reader.byte()
        if kind == 0:
            self.type_of.append(reader.uint())
            self.imports += 1
        elif kind in (1, 2):  # a table (its element type first) or a memory: its limits
            if kind == 1:
                reader.byte()
            has_maximum = reader.uint() & 1
            reader.uint()
            if has_maximum:
                reader.uint()
        else:  # a global: its type and mutability
            reader.at += 2

    def read_3(self, reader):  # a function's type
        self.type_of.append(reader.uint())

    def read_9(self, reader):  # functions put in the table at a constant
        if reader.uint() != 0 or reader.byte() != 0x41:
            sys.exit(f'{self.path}: only active segments at a constant are read')
        at = reader.sint()
        reader.byte()  # the offset's end
        for k in range(reader.uint()):
            self.table[at + k] = reader.uint()

    def read_7(self, reader):  # an export: only functions count
        reader.name()
        kind, index = reader.byte(), reader.uint()
        if kind == 0:
            self.exported.add(index)

    def read_10(self, reader):  # a body: its calls, values followed on a stack of their own
        end = reader.uint() + reader.at
        for _ in range(reader.uint()):  # its locals
            reader.uint()
            reader.byte()
        f = len(self.calls) + self.imports
        params, results = self.types[self.type_of[f]]
        calls, through_table, written = [], [], set()
        # Each value: the constant an i32.const gave, Param(n) as the function was given it, or None.
        stack = []
        frames = [(0, 0)]  # each block open: the stack's height at its start, and its parameters
        results_of = [len(results)]

        def take(count):
            values = [stack.pop() if len(stack) > frames[-1][0] else None for _ in range(count)]
            return values[::-1]

        def unreachable():  # after br, br_table, return, unreachable: what follows to the block's end is never run
            del stack[frames[-1][0]:]

        def block_type():
            if 0x40 <= reader.data[reader.at] < 0x80:
                return 0, 0 if reader.byte() == 0x40 else 1
            params, results = self.types[reader.sint()]
            return len(params), len(results)

        while reader.at < end:
            op = reader.byte()
            if op in EFFECTS:
                taken, given = EFFECTS[op]
                value = None
                if 0x20 <= op <= 0x26 or op == 0xD2:
                    index = reader.uint()
                    if op == 0x20 and index < len(params):
                        value = Param(index)
                    elif op in (0x21, 0x22):
                        written.add(index)
                elif 0x28 <= op <= 0x3E:
                    reader.uint()
                    reader.uint()
                elif op in (0x3F, 0x40, 0xD0):
                    reader.byte()
                elif op == 0x1C:
                    reader.at += reader.uint()
                elif op == 0x41:
                    value = reader.sint()
                elif op == 0x42:
                    reader.sint()
                elif op == 0x43:
                    reader.at += 4
                elif op == 0x44:
                    reader.at += 8
                take(taken)
                stack.extend([value] * given)
            elif op in (0x02, 0x03, 0x04):  # block, loop, if
                if op == 0x04:
                    take(1)
                block_params, block_results = block_type()
                frames.append((len(stack) - block_params, block_params))
                results_of.append(block_results)
            elif op == 0x05:  # else
                del stack[frames[-1][0]:]
                stack.extend([None] * frames[-1][1])
            elif op == 0x0B:  # end
                del stack[frames[-1][0]:]
                frames.pop()
                stack.extend([None] * results_of.pop())
            elif op in (0x0C, 0x0D):
                reader.uint()
                if op == 0x0C:
                    unreachable()
                else:
                    take(1)
            elif op == 0x0E:
                for _ in range(reader.uint() + 1):
                    reader.uint()
                unreachable()
            elif op in (0x00, 0x0F):
                unreachable()
            elif op == 0x10:
                callee = reader.uint()
                callee_params, callee_results = self.types[self.type_of[callee]]
                calls.append((callee, tuple(take(len(callee_params)))))
                stack.extend([None] * len(callee_results))
            elif op == 0x11:
                t = self.types[reader.uint()]
                reader.uint()
                through_table.append((t, take(len(t[0]) + 1)[-1]))
                stack.extend([None] * len(t[1]))
            elif op == 0xFC:
                indices_after, taken, given = MISC[reader.uint()]
                for _ in range(indices_after):
                    reader.uint()
                take(taken)
                stack.extend([None] * given)
            else:
                sys.exit(f'{self.path}: instruction {op:#04x} (exceptions, tail calls, SIMD, threads) not read')
        # A parameter the body writes is no longer what it was given.
        forget = lambda v: None if isinstance(v, Param) and v.n in written else v
        self.calls.append(([(c, tuple(map(forget, o))) for c, o in calls], [(t, forget(v)) for t, v in through_table]))


class Param:
    """A value as the function was given it: its parameter n."""

    def __init__(self, n):
        self.n = n


def invoked_type(name):
    """The type invoke_SIG calls through the table: 'vii' is (i32, i32) -> ()."""
    letters = name.split('invoke_', 1)[1]
    results = () if letters[0] == 'v' else (LETTERS[letters[0]],)
    return tuple(LETTERS[c] for c in letters[1:]), results


def on_the_stack(module, sleep, patterns):
    """Each function from which a call to the import `sleep` can be reached: the one it calls on the way."""
    of_type = {}
    for f in module.table.values():
        of_type.setdefault(module.types[module.type_of[f]], set()).add(f)
    given = {}  # each function: its callers, with the values each gives it
    table_calls = []  # (function, type, index value) of every call through the table
    for k, (calls, through_table) in enumerate(module.calls):
        f = module.imports + k
        table_calls += [(f, t, index) for t, index in through_table]
        for callee, operands in calls:
            name = module.name(callee)
            if callee >= module.imports or name == sleep:
                given.setdefault(callee, []).append((f, operands))
            elif name.startswith(('invoke_', 'legalimport$invoke_')):
                table_calls.append((f, invoked_type(name), operands[0]))
            elif name == '__call_sighandler':  # raise() calling the handler its first argument names
                table_calls.append((f, (('i32',), ()), operands[0]))
    called_from_outside = set(module.table.values()) | module.exported
    known = {}
    busy = object()

    def constants(f, n):
        """The constants f's callers give it as parameter n, or None if not all are known."""
        if (f, n) in known:
            value = known[(f, n)]
            return None if value is busy else value  # a cycle is not followed: not known
        known[(f, n)] = busy
        found = set() if f not in called_from_outside else None
        for caller, operands in given.get(f, ()) if found is not None else ():
            value = operands[n]
            more = {value} if isinstance(value, int) else constants(caller, value.n) if value else None
            if more is None:
                found = None
                break
            found |= more
        known[(f, n)] = found
        return found

    callers = {callee: {caller for caller, _ in calls} for callee, calls in given.items()}
    for f, t, index in table_calls:
        targets = {index} if isinstance(index, int) else constants(f, index.n) if index else None
        if targets is not None:
            callees = {module.table[k] for k in targets if k in module.table}
        elif any(p.fullmatch(module.name(f)) for p in patterns):
            continue
        else:
            callees = of_type.get(t, set())
        for callee in callees:
            callers.setdefault(callee, set()).add(f)
    roots = [f for f in range(module.imports) if module.name(f) == sleep]
    if not roots:
        sys.exit(f'{module.path}: no import {sleep}')
    reaches = dict.fromkeys(roots)
    todo = list(roots)
    while todo:
        callee = todo.pop()
        for caller in callers.get(callee, ()):
            if caller not in reaches:
                reaches[caller] = callee
                todo.append(caller)
    return {module.name(f): module.name(g) if g is not None else None for f, g in reaches.items()}


def as_pattern(name):
    """The name as emcc's list takes it: the name, or a pattern that matches it and a few more.

    emcc reads '.' as ' ', '#' as '&' and '?' as ',', and splits its list
    at commas outside brackets: a name with such a character, or with a
    bracket of a kind that does not pair (operator<, operator()), is cut
    there and ends in "*". (Asyncify's matching fails on a "*" that
    follows the whole of another name.)
    """
    cut = [name.index(c) for c in '.#?' if c in name]
    cut += [name.index(o if o in name else c) for o, c in ('()', '<>', '[]') if name.count(o) != name.count(c)]
    return name[:min(cut)] + '*' if cut else name


def glob(pattern):
    return re.compile('.*'.join(map(re.escape, pattern.split('*'))), re.DOTALL)


def main(program, sleep, patterns_file, out, why=None):
    reaches = on_the_stack(Module(program), sleep, [glob(p) for p in json.load(open(patterns_file))])
    del reaches[sleep]
    with open(out, 'w') as f:
        json.dump(sorted({as_pattern(name) for name in reaches}), f, indent=0)
        f.write('\n')
    for name in sorted(reaches):
        if why and glob(why).fullmatch(name):
            way = [name]
            while reaches.get(way[-1]):
                way.append(reaches[way[-1]])
            print('\n  -> '.join(way + [sleep]) + '\n')


if __name__ == '__main__':
    args = sys.argv[1:]
    if len(args) == 6 and args[4] == '--why':
        del args[4]
    if len(args) not in (4, 5):
        sys.exit(__doc__.split('\n\n')[1])
    main(*args)
