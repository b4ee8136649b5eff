#!/usr/bin/python3
"""Checks menu dumps against the JSON Schema of cbrtool's dump.

    validate-dumps.py SCHEMA FILE... [--refused FILE...]
    validate-dumps.py --described SCHEMA...

Each FILE before --refused must be valid, each after it must be refused. Prints what is wrong
with each file that does not come out as it should; exit status 0 when all do, 1 otherwise.
With --described, each SCHEMA must describe every field it has: a description for every
property, array item and lane byte, for the schema is the documentation of the JSON.
Runs on Debian's python3-jsonschema.
"""
import json
import sys

import jsonschema


def undescribed(node, path="JSON"):
    """The places in a schema whose fields have no description."""
    missing = []
    for key, child in node.get("properties", {}).items():
        place = f"{path}.{key}"
        if "description" not in child:
            missing.append(place)
        missing += undescribed(child, place)
    for index, child in enumerate(node.get("prefixItems", [])):
        if "description" not in child:
            missing.append(f"{path}[{index}]")
        missing += undescribed(child, f"{path}[{index}]")
    if isinstance(node.get("items"), dict):
        missing += undescribed(node["items"], f"{path}[]")
    for option in node.get("oneOf", []) + node.get("anyOf", []):
        missing += undescribed(option, path)
    return missing


def main(argv):
    if len(argv) >= 3 and argv[1] == "--described":
        wrong = 0
        for name in argv[2:]:
            with open(name, encoding="utf-8") as f:
                for place in undescribed(json.load(f)):
                    print(f"{name}: {place} has no description")
                    wrong += 1
        return 1 if wrong else 0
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
