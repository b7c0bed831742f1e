// node --test web/tests: what the page decides before the game runs.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const { gettextLanguages, chosenCatalogue, loadFraction, optionReason, translator, pageCatalogue } = require("../page-logic.js");

const SHIPPED = ["de", "fr", "es", "pt_BR", "ru", "ja", "zh_CN"];

test("the browser's languages become gettext's list and pick the game's catalogue", () => {
  const cases = [
    // navigator.languages, LANGUAGE, the catalogue the game reads
    [["de-DE", "en"], ["de_DE", "en"], "de"],
    [["pt-BR"], ["pt_BR"], "pt_BR"],
    [["pt-PT", "pt"], ["pt_PT", "pt"], null], // European Portuguese has no catalogue of its own
    [["ko", "fr-CA"], ["ko", "fr_CA"], "fr"], // the first language with a catalogue
    [["en-US", "de"], ["en_US", "de"], null], // English, as written, comes first
    [["zh-Hans-CN"], ["zh_CN"], "zh_CN"],
    [["zh"], ["zh_CN"], "zh_CN"],
    [["zh-Hant"], ["zh_TW"], null],
    [["zh-TW", "ja-JP"], ["zh_TW", "ja_JP"], "ja"],
    [["JA", "ja", ""], ["ja"], "ja"], // case and repeats folded, an empty tag skipped
    [[], [], null],
    [["x-klingon", "*"], [], null], // no language subtag
  ];
  for (const [tags, list, catalogue] of cases) {
    assert.deepStrictEqual(gettextLanguages(tags), list, tags.join());
    assert.strictEqual(chosenCatalogue(list, SHIPPED), catalogue, tags.join());
  }
});

test("the loader's status gives the splash its fraction", () => {
  const cases = [
    ["Downloading data... (1000/4000)", 0.25],
    ["Downloading data... (4000/4000)", 1],
    ["Downloading data... (5000/4000)", 1],
    ["Downloading data... (0/0)", null],
    ["Running...", null],
    ["", null],
  ];
  for (const [text, want] of cases) assert.strictEqual(loadFraction(text), want, text);
});

test("the game's complaint reads as a page's", () => {
  assert.strictEqual(optionReason(`ballcascade: --levels: "abc" is not a whole number; see 'ballcascade --help'`),
                     `--levels: "abc" is not a whole number`);
  assert.strictEqual(optionReason("ballcascade: unknown option --foo"), "unknown option --foo");
});

test("the page's texts come translated, with their values filled in", () => {
  const t = translator({ "Loading…": "Wird geladen…", "The game stopped ({0}); see {1}.": "Angehalten ({0}): {1}." });
  const cases = [
    // text, values, shown
    ["Loading…", [], "Wird geladen…"],
    ["The game stopped ({0}); see {1}.", [3, "x"], "Angehalten (3): x."],
    ["Play here", [], "Play here"], // no translation: the text as written
    ["constructor", [], "constructor"], // a text is never an inherited property
    ["{0} and {1}", ["a"], "a and {1}"], // a value not given stays visible
  ];
  for (const [text, values, shown] of cases) assert.strictEqual(t(text, ...values), shown, text);
  assert.strictEqual(translator(undefined)("Share"), "Share"); // English: no table
});

test("the page follows the language the game spoke last time, while it is shipped", () => {
  const cases = [
    // kept, the browser's list, the page's catalogue
    [null, ["de_DE", "de"], "de"], // a first visit: the browser's
    ["ja", ["de_DE", "de"], "ja"], // the player chose Japanese in a German browser
    ["", ["de_DE", "de"], null], // the player chose English
    ["ko", ["de_DE", "de"], "de"], // a catalogue this build doesn't ship
  ];
  for (const [kept, codes, catalogue] of cases) {
    assert.strictEqual(pageCatalogue(kept, codes, SHIPPED), catalogue, JSON.stringify(kept));
  }
});
