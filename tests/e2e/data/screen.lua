-- The screen flow of the platform's end-to-end program: a blue screen and,
-- over it, a dialog (dialog.lua) whose one button shows a red or a green
-- square. A press closes the dialog with "swap"; the flow opens it again
-- with the other colour. E2ELog writes a line to the program's log.
gSquare = "red.png"

return function()
    Bitmap{ name = "background", image = "blue.png" }()
    while true do
        E2ELog("e2e: dialog shows " .. gSquare)
        local answer = DoModal("dialog.lua")
        if answer == "swap" then
            if gSquare == "red.png" then
                gSquare = "green.png"
            else
                gSquare = "red.png"
            end
            E2ELog("e2e: button pressed")
        end
    end
end
