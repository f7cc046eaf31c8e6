; 硬件实验入口表
; 实验菜单“设置PC（硬件实验）”把 PC 设到下面的入口地址。每个入口只有一条 LJMP，跳到放在
; 2000H 以上空闲程序存储区的实验程序：硬件实验 n（菜单里的第 n 项）从 2000H + (n-1)*100H 开始。
; 这些实验要在芯片模式下打开实验箱（workbench-cli --board）运行，接线见 docs/board.md。
;
; Entry table of the hardware experiments.
; The experiment menu sets the PC to one of the entry addresses below; each holds one LJMP to
; its experiment's body in free program memory: hardware experiment n (the menu's n-th entry)
; starts at 2000H + (n-1)*100H. They run in chip mode with the lab board on
; (workbench-cli --board); docs/board.md has the board's map and wiring.

        NAME    HARD_ENTRIES

        EXTRN   CODE (LIGHTS_MAIN, TURN_MAIN, INOUT_MAIN, PLANT_MAIN, SQUARE_MAIN, PAPB_MAIN)
        EXTRN   CODE (TRAFFIC_MAIN, EXPAND_MAIN, AD_MAIN, DA_MAIN, KEYS_MAIN, TEXT_MAIN)
        EXTRN   CODE (TABLE_MAIN, RELAY_MAIN, STEPPER_MAIN, TIMER_MAIN)

        CSEG    AT 00D0H
        LJMP    KEYS_MAIN       ; 实验十一 键盘/显示 (keypad and display)

        CSEG    AT 0190H
        LJMP    PLANT_MAIN      ; 实验四 工业控制 (counting parts)

        CSEG    AT 0240H
        LJMP    TEXT_MAIN       ; 实验十二 通用打印机 (print a line)

        CSEG    AT 0280H
        LJMP    TABLE_MAIN      ; 实验十三 微机打印机 (print a table)

        CSEG    AT 0580H
        LJMP    SQUARE_MAIN     ; 实验五 8255输出方波 (8255 square wave)

        CSEG    AT 05A0H
        LJMP    AD_MAIN         ; 实验九 A/D转换 (A/D conversion)

        CSEG    AT 05E0H
        LJMP    DA_MAIN         ; 实验十 D/A转换 (D/A sawtooth)

        CSEG    AT 0770H
        LJMP    PAPB_MAIN       ; 实验六 PA控制PB (port A to port B)

        CSEG    AT 0790H
        LJMP    LIGHTS_MAIN     ; 实验一 P1亮灯 (running light on P1)

        CSEG    AT 0810H
        LJMP    INOUT_MAIN      ; 实验三 P3.P1输入输出 (P3 in, P1 out)

        CSEG    AT 0B80H
        LJMP    EXPAND_MAIN     ; 实验八 I/O扩展 (buffer in, latch out)

        CSEG    AT 0BB0H
        LJMP    TRAFFIC_MAIN    ; 实验七 控制交通灯 (traffic lights)

        CSEG    AT 0C30H
        LJMP    TURN_MAIN       ; 实验二 P1转弯灯 (turn signals)

        CSEG    AT 0CA0H
        LJMP    STEPPER_MAIN    ; 实验十六 步进电机控制 (stepper motor)

        CSEG    AT 0EC0H
        LJMP    TIMER_MAIN      ; 实验十七 8253方波 (8253 square waves)

        CSEG    AT 0F00H
        LJMP    RELAY_MAIN      ; 实验十五 继电器控制 (relay)

        END
