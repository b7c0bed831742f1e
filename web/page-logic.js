// What the page decides before the game runs, kept apart from the page so node can test it:
// the player's languages as gettext reads them, the font a language needs, the loader's
// progress, a refused option's reason as a player should read it, and the page's own texts in
// the player's language.
(function (root) {
  "use strict";

  // navigator.languages ("pt-BR", "zh-Hans-CN", "de") as gettext's LANGUAGE list
  // ("pt_BR:zh_CN:de"): language_TERRITORY, the territory a script implies when none is given,
  // each code once, in the browser's order.
  function gettextLanguages(languages) {
    const out = [];
    for (const tag of languages || []) {
      const parts = String(tag).split(/[-_]/).filter(Boolean);
      if (parts.length === 0 || !/^[a-zA-Z]{2,3}$/.test(parts[0])) continue;
      const language = parts[0].toLowerCase();
      let territory = parts.slice(1).find((p) => /^([a-zA-Z]{2}|\d{3})$/.test(p));
      const script = parts.slice(1).find((p) => /^[a-zA-Z]{4}$/.test(p));
      // Chinese without a territory is read by its script, Simplified when none is given.
      if (!territory && language === "zh") {
        territory = script && script.toLowerCase() === "hant" ? "TW" : "CN";
      }
      const code = territory ? `${language}_${territory.toUpperCase()}` : language;
      if (!out.includes(code)) out.push(code);
    }
    return out;
  }

  // The catalogue the game will pick for `codes` (gettext's way: each code as it is, then its
  // language alone), among `shipped` ("de", "pt_BR", ...); null for the texts as written.
  function chosenCatalogue(codes, shipped) {
    for (const code of codes) {
      if (code === "en" || code.startsWith("en_")) return null;
      if (shipped.includes(code)) return code;
      const language = code.split("_")[0];
      if (shipped.includes(language)) return language;
    }
    return null;
  }

  // The catalogue the page's texts follow: the one the game spoke on the last visit (`kept`;
  // "" for English), which the player's setting may have chosen, while it is still shipped;
  // else the browser's choice.
  function pageCatalogue(kept, codes, shipped) {
    if (kept === "") return null;
    if (kept && shipped.includes(kept)) return kept;
    return chosenCatalogue(codes, shipped);
  }

  // The emscripten loader's status ("Downloading data... (1234/5678)") as a fraction, or null.
  function loadFraction(text) {
    const m = /\((\d+)\/(\d+)\)/.exec(text || "");
    if (!m || Number(m[2]) <= 0) return null;
    return Math.min(1, Number(m[1]) / Number(m[2]));
  }

  // The game's complaint about its options, for the page: without the program's name and the
  // terminal's pointer to --help, which a page has no use for.
  function optionReason(line) {
    return String(line).replace(/^ballcascade:\s*/, "").replace(/;\s*see 'ballcascade --help'\s*$/, "");
  }

  // The page's texts in a catalogue's language: t(text, ...values) gives `table`'s translation
  // of `text` (the text itself where there is none) with {0}, {1}... filled from `values`.
  function translator(table) {
    const own = table || {};
    return (text, ...values) => (Object.prototype.hasOwnProperty.call(own, text) ? own[text] : text)
      .replace(/\{(\d+)\}/g, (whole, i) => (i < values.length ? String(values[i]) : whole));
  }

  const api = { gettextLanguages, chosenCatalogue, loadFraction, optionReason, translator, pageCatalogue };
  if (typeof module === "object" && module.exports) module.exports = api;
  else root.pageLogic = api;
})(this);
