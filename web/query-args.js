// The page's address as the game's command line: "?autoplay&levels=3&views=7,3" gives
// --autoplay --levels 3 --views 7 3. A value with commas or spaces is several arguments;
// a name without a value is a flag. The game checks the options as it checks a terminal's;
// only names that can be options pass here, so an address can't smuggle in anything else.
(function (root) {
  "use strict";
  const NAME = /^[a-z][a-z0-9-]*$/;

  function queryArgs(search) {
    const args = [];
    const params = new URLSearchParams(search);
    for (const [name, value] of params) {
      if (!NAME.test(name)) {
        throw new Error(`"${name}" in the page's address is not an option name (letters, digits and -)`);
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
