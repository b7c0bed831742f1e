// node --test web/tests: the page's address turned into the game's command line.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const { queryArgs } = require("../query-args.js");

test("addresses become arguments", () => {
  const cases = [
    ["", []],
    ["?autoplay", ["--autoplay"]],
    ["?autoplay&levels=3", ["--autoplay", "--levels", "3"]],
    ["?views=7,3", ["--views", "7", "3"]],
    ["?views=7+3&seed=5", ["--views", "7", "3", "--seed", "5"]],
    ["?views=7%203", ["--views", "7", "3"]],
    ["?levels=", ["--levels"]],
    ["?headless&autoplay&views=15,11&levels=1", ["--headless", "--autoplay", "--views", "15", "11", "--levels", "1"]],
    // A value is only ever an argument of its option, whatever it spells.
    ["?seed=--data-dir", ["--seed", "--data-dir"]],
  ];
  for (const [search, want] of cases) assert.deepStrictEqual(queryArgs(search), want, search);
});

test("names that are no option are refused", () => {
  for (const search of ["?-x", "?--autoplay", "?Autoplay", "?a%20b", "?=3", "?levels%3D3=4"]) {
    assert.throws(() => queryArgs(search), /not an option name/, search);
  }
});
