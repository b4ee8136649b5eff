#!/usr/bin/python3
"""Checks menu dumps against the JSON Schema of cbrtool's dump.

    validate-dumps.py SCHEMA FILE... [--refused FILE...]

Each FILE before --refused must be valid, each after it must be refused. Prints what is wrong
with each file that does not come out as it should; exit status 0 when all do, 1 otherwise.
Runs on Debian's python3-jsonschema.
"""
import json
import sys

import jsonschema


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    validator = validator_class(schema)
    wrong = 0
    refused = False
    for name in argv[2:]:
        if name == "--refused":
            refused = True
            continue
        with open(name, encoding="utf-8") as f:
            dump = json.load(f)
        errors = list(validator.iter_errors(dump))
        if refused and not errors:
            print(f"{name}: valid, but should be refused")
            wrong += 1
        elif not refused and errors:
            for error in errors[:5]:
                path = "".join(f"[{p}]" if isinstance(p, int) else f".{p}" for p in error.absolute_path)
                print(f"{name}: {path or 'JSON'}: {error.message[:300]}")
            wrong += 1
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
