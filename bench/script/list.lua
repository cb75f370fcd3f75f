local cells = {}
for i = 0, 49999 do
    cells[#cells + 1] = i
end
local acc = 0
for i = 1, 50000 do
    acc = acc + cells[i]
end
return acc
