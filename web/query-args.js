// The page's address as the game's command line: "?autoplay&levels=3&views=7,3" gives
// --autoplay --levels 3 --views 7 3. A value with commas or spaces is several arguments;
// a name without a value is a flag. The game checks the options as it checks a terminal's;
// only names that can be options pass here, so an address can't smuggle in anything else.
(function (root) {
  "use strict";
  const NAME = /^[a-z][a-z0-9-]*$/;
  // Marks a text the page translates where it shows it (web/page-texts.py finds it).
  const tNoop = (text) => text;

  function queryArgs(search) {
    const args = [];
    const params = new URLSearchParams(search);
    for (const [name, value] of params) {
      if (!NAME.test(name)) {
        // The page shows it translated: the text and what fills it in travel with the error.
        const text = tNoop("\"{0}\" in the page's address is not an option name (letters, digits and -)");
        const error = new Error(text.replace("{0}", name));
        error.text = text;
        error.values = [name];
        throw error;
      }
      args.push("--" + name);
      for (const part of value.split(/[\s,]+/)) {
        if (part !== "") args.push(part);
      }
    }
    return args;
  }

  if (typeof module === "object" && module.exports) module.exports = { queryArgs };
  else root.queryArgs = queryArgs;
})(this);
