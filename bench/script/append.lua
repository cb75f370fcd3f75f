local s = ""
local n = 0
for i = 1, 1000000 do
    s = s .. "x"
    n = n + 1
    if n == 100 then
        s = ""
        n = 0
    end
end
return s
