-- awesome's own default configuration with the rule an awesome user adds
-- for Abacino: no title bar (the default gives every normal window one),
-- no border, floating at its own place, on every tag, above the others.
dofile("/etc/xdg/awesome/rc.lua")
local awful = require("awful")
table.insert(awful.rules.rules, {
    rule = { class = "Abacino" },
    properties = { titlebars_enabled = false, border_width = 0, floating = true,
                   sticky = true, ontop = true, placement = false },
})
